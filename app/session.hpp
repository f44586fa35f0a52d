#pragma once

#include <functional>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace varnique::app {

// The running game as the script sees it: frames on a virtual clock of 60 per second.
class Session {
  public:
    static constexpr int kFramesPerSecond = 60;

    Session(eng::World& world, const eng::Log::Capture& log) : world_(world), log_(log) {}

    eng::World& world() { return world_; }
    const eng::Log::Capture& log() const { return log_; }

    // Runs up to `count` frames; false once the game has quit by itself.
    bool runFrames(long count);
    // The world's first frame was played and shown before the session began (while the window
    // opened): the first runFrames() that asks for frames counts it as its first.
    void firstFramePlayed() { playedAhead_ = true; }
    bool gameQuit() const { return world_.quitRequested(); }

    // Frames in which the world says nothing would change (World::idleFrames): stepped one by one,
    // stepped over as a window does, or stepped one by one while holding the world to its word (each
    // such frame must draw nothing and run no delayed call or routine: restingFaults() counts those).
    enum class RestingFrames { Stepped, SteppedOver, Checked };
    void setRestingFrames(RestingFrames r) { resting_ = r; }
    long restingFaults() const { return restingFaults_; }

    // Runs after every frame (the window shows it).
    void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

    // Input given to the game that no frame has seen yet.
    void inputGiven() { inputPending_ = true; }
    bool inputPending() const { return inputPending_; }

  private:
    eng::World& world_;
    const eng::Log::Capture& log_;
    bool inputPending_ = false;
    bool playedAhead_ = false;
    RestingFrames resting_ = RestingFrames::Stepped;
    long restingFaults_ = 0;
    std::function<void()> afterFrame_;
};

}  // namespace varnique::app
