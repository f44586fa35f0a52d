#pragma once

namespace eng {

struct GameClock {
    double time = 0;      // game time: scaled, stops at scale 0
    float deltaTime = 0;  // game time of this frame
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // 50 physics steps per second of game time
    double fixedTime = 0;
    long frameCount = 0;
    double fixedAccumulator = 0;
};

}  // namespace eng
