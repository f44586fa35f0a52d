#pragma once

namespace varnique::app {

// SIGTERM and SIGINT end a run cleanly: the loops see the request before their next frame
// (settings are written as they change, so nothing is lost), and the run exits 128 + signal.
// Installed first thing, before the video library starts, which then leaves them in place.
void installStopSignals();
bool stopRequested();
int stopSignal();

}  // namespace varnique::app
