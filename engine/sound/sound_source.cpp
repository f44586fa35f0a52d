/*
 * Keeps a sound's settings on the component and mirrors them into a mixer source, which live()
 * builds when there is none. Setters called before that only store the value; afterwards they also
 * pass it on. Playing builds a missing source, while stopping or asking for its state leaves it
 * absent.
 */
#include "engine/sound/sound_source.hpp"

#include "engine/audio/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

namespace eng {

// The live source and the private mixer are not copied; the copy builds its own in live().
SoundSource::SoundSource(const SoundSource& o)
    : ComponentOf<SoundSource>(o), clip_(o.clip_), loop_(o.loop_), mute_(o.mute_), volume_(o.volume_) {}

SoundSource::~SoundSource() = default;

AudioSource* SoundSource::live() {
    if (!source_) {
        Mixer* mixer = nullptr;
        if (AudioDevice* d = world().service<AudioDevice>()) {
            mixer = &d->mixer();
        } else {
            ownMixer_ = std::make_unique<Mixer>();
            mixer = ownMixer_.get();
        }
        source_ = std::make_unique<AudioSource>(*mixer, object().name());
        // Values set before the source existed reached only the fields, so they are all applied
        // here.
        source_->setClip(clip_);
        source_->setLoop(loop_);
        source_->setMute(mute_);
        source_->setVolume(volume_);
    }
    return source_.get();
}

void SoundSource::onCreate() {
    live();
}

void SoundSource::onDestroy() {
    // The source goes before the mixer it was built on, which may be the private one. The
    // destructor keeps the same order, since members are destroyed in reverse of their
    // declaration.
    source_.reset();
    ownMixer_.reset();
}

void SoundSource::setClip(ClipPtr clip) {
    clip_ = std::move(clip);
    if (source_) source_->setClip(clip_);
}

void SoundSource::setLoop(bool loop) {
    loop_ = loop;
    if (source_) source_->setLoop(loop);
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    if (source_) source_->setMute(mute);
}

void SoundSource::setVolume(float v) {
    volume_ = v;
    if (source_) source_->setVolume(v);
}

void SoundSource::play() {
    live()->play();
}
void SoundSource::stop() {
    if (source_) source_->stop();
}
bool SoundSource::isPlaying() const {
    return source_ && source_->isPlaying();
}
void SoundSource::playOneShot(const ClipPtr& clip, float volume) {
    if (clip) live()->playOneShot(clip, volume);
}
bool SoundSource::isAudible() const {
    return source_ && source_->isAudible();
}

ClipPtr loadClip(World& world, const std::string& path) {
    Resources& res = world.resources();
    auto clip =
        res.load<const AudioClip>(path, [&](const std::string& p) -> std::shared_ptr<const AudioClip> {
            // the desktop's sounds are WAV; the browser's compact music is Ogg Vorbis
            std::string file = res.file(p, ".wav");
            if (file.empty()) file = res.file(p, ".ogg");
            if (file.empty()) {
                logWarning("Missing sound: " + p);
                return nullptr;
            }
            auto slash = p.rfind('/');
            // "Sounds/button_click" is named "button_click"; a path without a slash is its own
            // name.
            std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
            return res.indexed(file) ? loadSoundChecked(file, name) : loadSoundWhenPlayed(file, name);
        });
    return clip;
}

}  // namespace eng
