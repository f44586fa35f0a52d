#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/log.hpp"

namespace {

// With a driver that cannot start, the device must still come up, on SDL's dummy driver,
// and SDL's audio thread must pull the mix from it.
TEST(SdlAudioDevice, FallsBackToTheDummyDriverOverTheEnvironment) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Log::Capture log;
    {
        eng::SdlAudioDevice device;
        EXPECT_TRUE(device.open());
        EXPECT_EQ(device.name(), "dummy");
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("playing silently")) << (log.lines().empty() ? "" : log.lines()[0].text);

        auto clip = std::make_shared<eng::AudioClip>();
        clip->name = "blip";
        clip->samples.assign(2 * 441, 0.5f);
        eng::AudioSource source(device.mixer());
        source.playOneShot(clip);
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (source.oneShotsPlaying() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(source.oneShotsPlaying(), 0) << "the audio thread never mixed";
    }
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
