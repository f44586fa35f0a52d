#pragma once

#include <memory>
#include <string>

#include "engine/audio/clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/component.hpp"

namespace eng {

class World;

// A sound source on an object: its clip, loop and mute settings are the object's data
// (copied with it); the live source joins the mixer of the world's audio device when the
// object is created and leaves it when it is destroyed.
class SoundSource : public ComponentOf<SoundSource> {
  public:
    SoundSource() = default;
    SoundSource(const SoundSource& o);
    ~SoundSource() override;

    void onCreate() override;
    void onDestroy() override;

    void setClip(ClipPtr clip);
    const ClipPtr& clip() const { return clip_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setMute(bool mute);
    bool mute() const { return mute_; }
    void setVolume(float v);
    float volume() const { return volume_; }

    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const ClipPtr& clip, float volume = 1);
    bool isAudible() const;

  private:
    AudioSource* live();
    ClipPtr clip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1;
    std::unique_ptr<Mixer> ownMixer_;  // when the world has no audio device
    std::unique_ptr<AudioSource> source_;
};

// A sound by resource path without extension ("Sounds/button_click"); nothing (with a
// warning) when it is missing or damaged. Checked now, decoded when it first plays.
ClipPtr loadClip(World& world, const std::string& path);

}  // namespace eng
