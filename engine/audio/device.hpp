#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace eng {

// Where the mix goes. The device owns the mixer the game's sources attach to.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    Mixer& mixer() { return mixer_; }
    // "null", or the SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    virtual std::string_view name() const = 0;

  protected:
    Mixer mixer_;
};

// Plays nothing out loud but keeps every event, so tests can tell what would be heard.
class NullAudioDevice : public AudioDevice {
  public:
    NullAudioDevice();
    std::string_view name() const override { return "null"; }

    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    int count(AudioEvent::Kind kind, std::string_view clip = {}) const;
    bool isAudible(const std::string& clipName) const { return mixer_.isAudible(clipName); }

    // Lets `seconds` of sound play into nowhere, so clips and one-shots run out on time.
    void advance(double seconds);

  private:
    std::vector<AudioEvent> events_;
    std::vector<float> buffer_;
};

}  // namespace eng
