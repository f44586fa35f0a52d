#pragma once

namespace varnique::app {

class Session;

// A child let loose on the game: random taps, drags, rubs, several fingers at once and the back
// key, biased towards what moves the game on so that every screen is reached, the nail screen
// and the photo view included. Seeded, so a run can be played again exactly. After every step
// it checks that the game is alive, that no error line was logged and that no link, mail or
// share left without the grown-up gate. Prints a summary; 0 when clean, 1 on the first problem.
int runStorm(Session& session, long events, unsigned seed);

}  // namespace varnique::app
