#include "app/session.hpp"

#include "app/stop_signal.hpp"
#include "engine/platform/process.hpp"

namespace varnique::app {

bool Session::runFrames(long count) {
    if (playedAhead_ && count > 0) {
        playedAhead_ = false;
        --count;
    }
    for (long i = 0; i < count && !gameQuit() && !stopRequested(); ++i) {
        world_.frame(1.0f / kFramesPerSecond);
        eng::reportFinishedPrograms();
        if (afterFrame_) afterFrame_();
        inputPending_ = false;
    }
    return !gameQuit();
}

}  // namespace varnique::app
