/*
 * Mixes every registered source's clip and one-shots into one interleaved stereo buffer, and lets
 * the game start, stop and adjust those sources meanwhile. Sources add themselves to the mixer's
 * list on construction and share its mutex, which mix() holds while it walks them. A setter
 * follows one pattern: change the state under the lock, leave early if nothing changed, then
 * notify the observer once the lock is released. That order matters because the mutex is not
 * recursive and the observer may call back in.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

const char* kindName(AudioEvent::Kind k) {
    using K = AudioEvent::Kind;
    switch (k) {
        case K::ClipSet:
            return "clip";
        case K::Play:
            return "play";
        case K::Stop:
            return "stop";
        case K::OneShot:
            return "one-shot";
        case K::Mute:
            return "mute";
        case K::Unmute:
            return "unmute";
        case K::Loop:
            return "loop";
        case K::Volume:
            return "volume";
        case K::GlobalVolume:
            return "global volume";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

std::string clipName(const ClipPtr& c) {
    return c ? c->name : std::string();
}

// Adds `frames` of `clip` from `position` into `out` at `gain`; returns the frames consumed.
std::size_t addClip(const AudioClip& clip, std::size_t position, float* out, std::size_t frames, float gain) {
    // The inner min keeps the unsigned subtraction from wrapping when the position lies past the
    // end. With 1000 frames in the clip, position 900 and 256 asked for, n is 100.
    std::size_t n = std::min(frames, clip.frames() - std::min(position, clip.frames()));
    // At zero gain the adding is skipped, but n is still returned so the caller's position moves
    // on.
    if (gain > 0) {
        const float* s = clip.samples.data() + position * 2;
        for (std::size_t i = 0; i < n * 2; ++i) out[i] += s[i] * gain;
    }
    return n;
}

}  // namespace

// Builds a line such as "play on music: theme (loop)", leaving out the source or the clip when it
// is empty.
std::string describe(const AudioEvent& e) {
    std::string s = e.kind == AudioEvent::Kind::Loop && !e.loop ? "no loop" : kindName(e.kind);
    if (!e.source.empty()) s += " on " + e.source;
    if (!e.clip.empty()) s += ": " + e.clip;
    if (e.kind == AudioEvent::Kind::Play) s += e.loop ? " (loop)" : " (once)";
    if (e.kind == AudioEvent::Kind::Volume || e.kind == AudioEvent::Kind::GlobalVolume ||
        e.kind == AudioEvent::Kind::OneShot) {
        char v[32];
        std::snprintf(v, sizeof v, " at %g", double(e.value));
        s += v;
    }
    return s;
}

AudioSource::AudioSource(Mixer& mixer, std::string name) : mixer_(&mixer), name_(std::move(name)) {
    std::lock_guard lock(mixer.mutex_);
    // The counter also moves for named sources, so an unnamed one created third is "source 3"
    // whatever the first two were called.
    if (name_.empty()) name_ = "source " + std::to_string(mixer.nextSource_);
    ++mixer.nextSource_;
    mixer.sources_.push_back(this);
}

AudioSource::~AudioSource() {
    // The mixer's destructor nulls this pointer, and then there is no list left to leave.
    if (!mixer_) return;
    std::lock_guard lock(mixer_->mutex_);
    std::erase(mixer_->sources_, this);
}

// Without a mixer the returned lock is empty and holds nothing. Code that holds it must not call
// another member that locks, such as clip() or isPlaying(), or it deadlocks.
std::unique_lock<std::mutex> AudioSource::lock() const {
    return mixer_ ? std::unique_lock<std::mutex>(mixer_->mutex_) : std::unique_lock<std::mutex>();
}

// Uses the public calls, so each setting locks by itself and each one that differs sends its own
// event. No lock is held across two calls, which lets both sources share a mixer.
void AudioSource::copySettingsFrom(const AudioSource& other) {
    setClip(other.clip());
    setLoop(other.loop());
    setMute(other.mute());
    setVolume(other.volume());
}

void AudioSource::setClip(ClipPtr clip) {
    // A playing source switches to it at once: its samples must be there before the mixer sees it.
    if (clip && isPlaying()) clip->prepare();
    {
        auto held = lock();
        // Setting the clip it already has neither restarts it nor sends an event.
        if (clip == clip_) return;
        clip_ = std::move(clip);
        position_ = 0;
        // Taking the clip away ends playback, but one-shots already running go on.
        if (!clip_) playing_ = false;
    }
    if (mixer_) mixer_->notify({AudioEvent::Kind::ClipSet, name_, clipName(clip_)});
}

ClipPtr AudioSource::clip() const {
    auto held = lock();
    return clip_;
}

void AudioSource::setLoop(bool loop) {
    {
        auto held = lock();
        if (loop == loop_) return;
        loop_ = loop;
    }
    if (mixer_) mixer_->notify({AudioEvent::Kind::Loop, name_, clipName(clip_), loop});
}

bool AudioSource::loop() const {
    auto held = lock();
    return loop_;
}

void AudioSource::setMute(bool mute) {
    {
        auto held = lock();
        if (mute == mute_) return;
        mute_ = mute;
    }
    if (mixer_) mixer_->notify({mute ? AudioEvent::Kind::Mute : AudioEvent::Kind::Unmute, name_, {}});
}

bool AudioSource::mute() const {
    auto held = lock();
    return mute_;
}

void AudioSource::setVolume(float volume) {
    // NaN would pass through clamp unchanged, so anything not finite becomes 0, infinity included;
    // 1.7 becomes 1.
    volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    {
        auto held = lock();
        // Compared after clamping: asking for 2 at volume 1 changes nothing and sends nothing.
        if (volume == volume_) return;
        volume_ = volume;
    }
    if (mixer_) mixer_->notify({AudioEvent::Kind::Volume, name_, {}, false, volume});
}

float AudioSource::volume() const {
    auto held = lock();
    return volume_;
}

void AudioSource::play() {
    AudioEvent e{AudioEvent::Kind::Play, name_, {}};
    // Prepared before playing_ is set, and outside the lock so that the work does not hold up
    // mix().
    if (ClipPtr c = clip()) c->prepare();
    {
        auto held = lock();
        if (!clip_) return;
        playing_ = true;
        position_ = 0;
        // The event is filled in under the lock, so it describes the clip and loop flag that
        // playback started with.
        e.clip = clip_->name;
        e.loop = loop_;
    }
    if (mixer_) mixer_->notify(e);
}

void AudioSource::stop() {
    {
        auto held = lock();
        // Stopping an idle source sends no event; a source with only one-shots running still
        // counts as active.
        if (!playing_ && oneShots_.empty()) return;
        playing_ = false;
        position_ = 0;
        oneShots_.clear();
    }
    if (mixer_) mixer_->notify({AudioEvent::Kind::Stop, name_, clipName(clip_)});
}

bool AudioSource::isPlaying() const {
    auto held = lock();
    return playing_;
}

void AudioSource::playOneShot(ClipPtr clip, float volume) {
    if (!clip) return;
    volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    // Copied now because the clip is moved into the voice before the event is sent.
    std::string name = clip->name;
    clip->prepare();
    {
        auto held = lock();
        // Each call adds its own voice, so the same clip can overlap itself. The voice's volume is
        // multiplied by the source's and the global one in mix().
        oneShots_.push_back({std::move(clip), 0, volume});
    }
    if (mixer_) mixer_->notify({AudioEvent::Kind::OneShot, name_, name, false, volume});
}

int AudioSource::oneShotsPlaying() const {
    auto held = lock();
    return int(oneShots_.size());
}

// The caller must already hold the lock; taking it again here would deadlock isAudible().
bool AudioSource::audibleLocked() const {
    return (playing_ || !oneShots_.empty()) && !mute_ && volume_ > 0;
}

bool AudioSource::isAudible() const {
    auto held = lock();
    return audibleLocked() && (!mixer_ || mixer_->global_ > 0);
}

Mixer::~Mixer() {
    std::lock_guard lock(mutex_);
    // Sources that are still alive become detached: their calls then run without a lock and send
    // no events.
    for (AudioSource* s : sources_) s->mixer_ = nullptr;
}

void Mixer::setGlobalVolume(float volume) {
    volume = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    {
        std::lock_guard lock(mutex_);
        if (volume == global_) return;
        global_ = volume;
    }
    notify({AudioEvent::Kind::GlobalVolume, {}, {}, false, volume});
}

float Mixer::globalVolume() const {
    std::lock_guard lock(mutex_);
    return global_;
}

bool Mixer::isAudible(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    if (global_ <= 0) return false;
    for (const AudioSource* s : sources_) {
        if (s->mute_ || s->volume_ <= 0) continue;
        if (s->playing_ && s->clip_ && s->clip_->name == clip) return true;
        for (const auto& v : s->oneShots_)
            if (v.clip->name == clip) return true;
    }
    return false;
}

void Mixer::mix(float* out, std::size_t frames) {
    // Cleared first because addClip() adds to what is there.
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (AudioSource* s : sources_) {
        // Muted or silenced sources still advance, so unmuting resumes where the music is.
        const float gain = s->mute_ ? 0.0f : s->volume_ * global_;
        if (s->playing_ && s->clip_) {
            const AudioClip& c = *s->clip_;
            std::size_t done = 0;
            // An empty clip with no file to wait for is stopped here, as it could never fill the
            // buffer: when looping, the loop below would spin forever on n = 0.
            if (c.frames() == 0 && !c.waitingForFile()) s->playing_ = false;
            if (c.frames() == 0) done = frames;  // silent until its file has come
            // Runs more than once when a looping clip ends inside the buffer. With 300 frames,
            // position 200 and 512 asked for, the passes add 100, 300 and 112 frames and leave the
            // position at 112.
            while (done < frames && s->playing_) {
                std::size_t n = addClip(c, s->position_, out + done * 2, frames - done, gain);
                done += n;
                s->position_ += n;
                if (s->position_ >= c.frames()) {
                    s->position_ = 0;
                    if (!s->loop_) s->playing_ = false;
                }
            }
        }
        for (std::size_t i = 0; i < s->oneShots_.size();) {
            auto& v = s->oneShots_[i];
            v.position += addClip(*v.clip, v.position, out, frames, gain * v.volume);
            if (v.position >= v.clip->frames()) {
                // Swap-and-pop keeps the mixing thread from moving the whole list.
                std::swap(v, s->oneShots_.back());
                // i stays put, because the voice swapped into this slot has not been mixed yet.
                s->oneShots_.pop_back();
            } else {
                ++i;
            }
        }
    }
    // Clamped only after everything is summed: two samples of 0.8 give 1.6, which becomes 1. The
    // 16-bit mix() relies on this range.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int Mixer::takeArrived() {
    std::lock_guard lock(mutex_);
    int waiting = 0;
    for (AudioSource* s : sources_) {
        if (!s->playing_ || !s->clip_ || !s->clip_->waitingForFile()) continue;
        // Done under the lock, since the source already counts as playing and mix() could read the
        // clip at the same time.
        s->clip_->prepare();
        s->position_ = 0;
        if (s->clip_->waitingForFile()) ++waiting;
    }
    return waiting;
}

void Mixer::mix(std::int16_t* out, std::size_t frames) {
    // Grows when needed and never shrinks, so later calls of the same size allocate nothing. The
    // lock is left to the float mix(), which takes it itself.
    if (scratch_.size() < frames * 2) scratch_.resize(frames * 2);
    mix(scratch_.data(), frames);
    // Scaling by 32767 maps -1..1 to -32767..32767, so the cast cannot overflow; 0.5 gives 16384
    // after rounding.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::int16_t(std::lround(scratch_[i] * 32767.0f));
}

}  // namespace eng
