/*
 * Plays the game forward by a number of 60-per-second frames, ending early when it quits or a stop
 * signal arrives, with three ways to treat frames said to be idle.
 */
#include "app/session.hpp"

#include <algorithm>

#include "app/stop_signal.hpp"
#include "engine/platform/process.hpp"
#include "engine/ui/render_system.hpp"

namespace varnique::app {

bool Session::runFrames(long count) {
    if (playedAhead_ && count > 0) {
        playedAhead_ = false;
        --count;
    }
    constexpr float kFrame = 1.0f / kFramesPerSecond;
    const eng::ui::RenderSystem* render = world_.system<eng::ui::RenderSystem>();
    long restLeft = 0;  // Checked: frames still said to have nothing to do
    for (long i = 0; i < count && !gameQuit() && !stopRequested();) {
        long frames = 1;
        // Capped at the frames left, so a long rest cannot overshoot count.
        if (resting_ == RestingFrames::SteppedOver) frames = std::min(count - i, world_.idleFrames(kFrame));
        if (resting_ == RestingFrames::Checked && restLeft == 0) restLeft = world_.idleFrames(kFrame);
        const long drawn = render ? render->framesDrawn() : 0, runs = world_.scheduler().runs();
        world_.frame(kFrame, frames);
        // If idleFrames() says 3, restLeft falls to 2, 1, 0: two frames must do nothing, the third
        // may work.
        if (resting_ == RestingFrames::Checked && --restLeft > 0 &&
            ((render && render->framesDrawn() != drawn) || world_.scheduler().runs() != runs)) {
            ++restingFaults_;
            eng::logError("frame " + std::to_string(world_.clock().frameCount) +
                          " was said to rest, but it drew or ran something");
        }
        eng::reportFinishedPrograms();
        if (afterFrame_) afterFrame_();
        inputPending_ = false;
        i += frames;
    }
    // A stop signal also ends the loop but gives true; callers test stopRequested() themselves.
    return !gameQuit();
}

}  // namespace varnique::app
