#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// A decoded sound, always interleaved stereo float samples (left, right) at 44.1 kHz.
// A clip from loadSoundWhenPlayed holds no samples until prepare() decodes them; every source calls
// it before a clip reaches the mixer.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    mutable std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return double(frames()) / kSampleRate; }

    // Decodes a clip loaded for later, once (any thread; the others wait); nothing for the rest.
    void prepare() const;
    // Starts decoding a clip loaded for later on a thread of its own, for a sound about to play
    // (main thread only). prepare() takes what it decoded, or decodes itself if it gets there
    // first or the thread failed. Nothing in a build without threads.
    void prepareSoon() const;

    // A clip of the resources' index whose file has not come yet (the page's rest): played, it is
    // silent, and a playing source of it starts when the mixer finds the file (Mixer::takeArrived).
    bool waitingForFile() const;

    struct Pending {
        std::mutex mutex;
        std::string path;
        bool mayCome = false;  // from the index: a missing file is still to come, not an error
        bool done = false;
        std::vector<float> early;  // what the thread of prepareSoon decoded
        bool earlyReady = false;
        std::thread worker;
        ~Pending() {
            if (worker.joinable()) worker.join();
        }
    };
    std::shared_ptr<Pending> pending;
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// 16-bit PCM or IMA ADPCM WAV, or Ogg Vorbis, mono or stereo. Half the rate (the browser's compact
// sounds) is doubled with a windowed sinc; other rates are resampled with a warning line.
// Damaged or unsupported data: a warning line and null, never a throw.
ClipPtr decodeSound(std::span<const std::uint8_t> bytes, const std::string& name);
// The clip is called `name`, or the file's name without folder and extension.
ClipPtr loadSound(const std::string& path, const std::string& name = {});
// The same checks and warnings as loadSound now, without decoding: the samples are decoded from the
// file when the clip is first prepared (played). Should the file have changed meanwhile so that it
// no longer decodes, that warning comes then and the clip stays silent (no samples).
ClipPtr loadSoundWhenPlayed(const std::string& path, const std::string& name = {});
// A clip of a file that was checked when its pack was made (the resources' index): nothing is read
// until it is first prepared, when a damaged file gives its warning and the clip stays silent.
ClipPtr loadSoundChecked(const std::string& path, const std::string& name = {});

}  // namespace eng
