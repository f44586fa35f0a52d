#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/device.hpp"

namespace eng {

// SDL2 audio output (44.1 kHz stereo float) pulling from the mixer in SDL's audio thread.
// When no device opens, SDL's dummy driver is used, forced over any SDL_AUDIODRIVER setting:
// the game then runs the same, silently.
class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::string_view name() const override { return driver_; }
    bool open() const { return device_ != 0; }

  private:
    bool tryOpen();
    static void fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool initialised_ = false;
    std::string driver_ = "none";
};

}  // namespace eng
