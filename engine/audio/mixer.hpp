#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/clip.hpp"

namespace eng {

class Mixer;

// What the game asked of the audio, in order; the null device keeps them for tests.
struct AudioEvent {
    enum class Kind { ClipSet, Play, Stop, OneShot, Mute, Unmute, Loop, Volume, GlobalVolume } kind;
    std::string source;  // empty for GlobalVolume
    std::string clip;    // the clip concerned, if any
    bool loop = false;   // Play and Loop: whether the source repeats
    float value = 0;     // Volume, GlobalVolume, OneShot: the volume
};
std::string describe(const AudioEvent& e);

// A plain sound source: one clip that plays, optionally looping, plus any number of
// overlapping one-shots layered on it. Mute and volume apply to both; a muted source keeps
// running silently. Every call may come from the main thread while the device mixes.
class AudioSource {
  public:
    explicit AudioSource(Mixer& mixer, std::string name = {});
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const { return name_; }
    // Takes clip, loop, mute and volume (not what plays): a copied scene object's new source.
    void copySettingsFrom(const AudioSource& other);

    // A different clip while playing switches to it at once, from its start.
    void setClip(ClipPtr clip);
    ClipPtr clip() const;
    void setLoop(bool loop);
    bool loop() const;
    void setMute(bool mute);
    bool mute() const;
    void setVolume(float volume);  // 0..1
    float volume() const;

    // Starts the clip from its beginning (again, when it already plays); nothing without a clip.
    void play();
    // Stops the clip and every one-shot on this source.
    void stop();
    bool isPlaying() const;
    void playOneShot(ClipPtr clip, float volume = 1);
    int oneShotsPlaying() const;
    // Something of this source is heard: playing or a one-shot running, not muted, volume above 0.
    bool isAudible() const;

  private:
    friend class Mixer;
    struct Voice {
        ClipPtr clip;
        std::size_t position = 0;
        float volume = 1;
    };
    bool audibleLocked() const;
    // Every read and write of a source's state holds the mixer's lock, while it has a mixer.
    std::unique_lock<std::mutex> lock() const;

    Mixer* mixer_;
    std::string name_;
    ClipPtr clip_;
    std::size_t position_ = 0;
    bool playing_ = false, loop_ = false, mute_ = false;
    float volume_ = 1;
    std::vector<Voice> oneShots_;
};

// Sums every source into a stereo 44.1 kHz buffer; the device calls mix() from its own
// thread. It must outlive its sources.
class Mixer {
  public:
    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // 0 silences everything, music included.
    void setGlobalVolume(float volume);
    float globalVolume() const;

    void mix(float* stereo, std::size_t frames);
    // Decodes the clips of playing sources whose file has come since they were played (the page's
    // files that come after the start); returns how many still wait for theirs.
    int takeArrived();
    void mix(std::int16_t* stereo, std::size_t frames);

    // Whether a clip of this name is being heard on some source right now.
    bool isAudible(const std::string& clipName) const;

    // Told of every event after the call that made it; it may call back into the mixer.
    void setObserver(std::function<void(const AudioEvent&)> observer) { observer_ = std::move(observer); }

  private:
    friend class AudioSource;
    void notify(const AudioEvent& e) const {
        if (observer_) observer_(e);
    }

    mutable std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    float global_ = 1;
    std::vector<float> scratch_;
    std::function<void(const AudioEvent&)> observer_;
    int nextSource_ = 1;
};

}  // namespace eng
