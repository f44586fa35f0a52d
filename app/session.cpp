#include "app/session.hpp"

bool Session::runFrames(long count) {
    for (long i = 0; i < count && !gameQuit(); ++i) {
        world_.frame(1.0f / kFramesPerSecond);
        if (afterFrame_) afterFrame_();
        inputPending_ = false;
    }
    return !gameQuit();
}
