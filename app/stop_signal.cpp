#include "app/stop_signal.hpp"

#include <SDL2/SDL_hints.h>
#include <signal.h>

namespace varnique::app {

namespace {
volatile sig_atomic_t received = 0;

void onStop(int signal) {
    received = signal;
}
}  // namespace

void installStopSignals() {
    // The video library would put its own in their place when it starts, turning them into a
    // quit event that only the window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() {
    return received != 0;
}

int stopSignal() {
    return received;
}

}  // namespace varnique::app
