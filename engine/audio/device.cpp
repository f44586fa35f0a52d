/*
 * Stores mixer events in order through the observer, and mixes sound into a scratch buffer so that
 * clips run out without any hardware.
 */
#include "engine/audio/device.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

NullAudioDevice::NullAudioDevice() {
    mixer_.setObserver([this](const AudioEvent& e) { events_.push_back(e); });
}

int NullAudioDevice::count(AudioEvent::Kind kind, std::string_view clip) const {
    int n = 0;
    for (const auto& e : events_) n += e.kind == kind && (clip.empty() || e.clip == clip);
    return n;
}

void NullAudioDevice::advance(double seconds) {
    // Negative time counts as none; 0.1 seconds is 4410 frames, mixed as 4096 and then 314.
    auto frames = std::size_t(std::llround(std::max(0.0, seconds) * AudioClip::kSampleRate));
    constexpr std::size_t kChunk = 4096;
    buffer_.resize(kChunk * 2);
    for (std::size_t done = 0; done < frames; done += kChunk)
        mixer_.mix(buffer_.data(), std::min(kChunk, frames - done));
}

}  // namespace eng
