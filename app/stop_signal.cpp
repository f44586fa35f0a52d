#include "app/stop_signal.hpp"

#include <signal.h>

namespace {
volatile sig_atomic_t received = 0;

void onStop(int signal) {
    received = signal;
}
}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // Installed after the window library's own, which would turn them into a quit event that
    // only the window's loop reads.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool stopRequested() {
    return received != 0;
}

int stopSignal() {
    return received;
}
