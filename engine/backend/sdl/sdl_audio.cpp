#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {

namespace {

// ALSA writes its own lines to standard error (dozens when there is no sound card). While a device
// opens they are kept for one log line; at any other time, as from the audio thread, dropped.
std::atomic<std::vector<std::string>*> alsaLines{nullptr};

[[maybe_unused]] void keepAlsaLine(const char*, int, const char*, int, const char* format, ...) {
    std::vector<std::string>* lines = alsaLines.load();
    if (!lines) return;
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    lines->push_back(text);
}

// The library stays loaded, so that SDL's ALSA driver shares it and its handler.
bool routeAlsaLines() {
#if defined(__EMSCRIPTEN__)
    return false;  // a page has no ALSA, and no library to load
#else
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(&keepAlsaLine) == 0;
#endif
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    [[maybe_unused]] static const bool kRouted = routeAlsaLines();
    std::vector<std::string> said;
    alsaLines = &said;
    bool opened = tryOpen();
    alsaLines = nullptr;
    if (!said.empty())
        logInfo("audio: ALSA: " + said.back() +
                (said.size() > 1 ? " (the last of " + std::to_string(said.size()) + " lines)" : ""));
    if (opened) {
        logInfo("audio: SDL audio driver " + driver_);
        return;
    }
    std::string why = SDL_GetError();
    // SDL reads SDL_AUDIODRIVER before its own hints unless the hint overrides it.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = tryOpen();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ok)
        logWarning("audio: no audio device (" + why + "), playing silently on SDL's " + driver_ + " driver");
    else
        logWarning("audio: no audio device and no dummy driver (" + why + "; " + SDL_GetError() +
                   "), no sound");
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    initialised_ = true;
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "unknown";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_.mix(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

}  // namespace eng
