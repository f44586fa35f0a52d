#pragma once

#include <string>

#include "app/screen_driver.hpp"
#include "engine/core/math.hpp"

namespace varnique::app {

class GameServices;

// The runner's hands and eyes on the drawn game: targets by screen position (pixels from the
// top-left) or by object path (@a/b, or @a/b:0.5,0.2 for a point inside it), taps, drags, raw fingers,
// screenshots and a listing.
class DrawnScreen : public ScreenDriver {
  public:
    DrawnScreen(GameServices& services, std::string shotsDir)
        : services_(services), shotsDir_(std::move(shotsDir)) {}

    Outcome tap(Session& s, const std::string& target) override;
    Outcome press(Session& s, const std::string& target) override;
    Outcome release(Session& s) override;
    Outcome drag(Session& s, const std::string& from, const std::string& to, double seconds) override;
    Outcome touch(Session& s, int fingerId, TouchAction action, const std::string& target) override;
    Outcome shot(Session& s, const std::string& name) override;
    Outcome dump(Session& s, const std::string& name) override;
    Outcome resize(Session& s, int width, int height) override;

    // A target in the engine's screen space (from the bottom-left); false with `error` set.
    bool resolve(Session& s, const std::string& target, eng::Vec2& out, std::string& error);

  private:
    GameServices& services_;
    std::string shotsDir_;
    eng::Vec2 pressedAt_;
    bool pressing_ = false;
};

}  // namespace varnique::app
