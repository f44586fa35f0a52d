#pragma once

#include <string>

#include "app/outcome.hpp"

namespace varnique::app {

class Session;

enum class TouchAction { Down, Move, Up };

// An object target "@PATH" or "@PATH:FX,FY": the object's path and the point aimed at inside its
// rectangle, as fractions of its width and height from its top-left (the centre by default).
// False for a malformed point.
struct PathTarget {
    std::string path;
    float fx = 0.5f, fy = 0.5f;
};
bool parsePathTarget(const std::string& word, PathTarget& out);

// The side of the runner that touches and sees the screen: taps on objects by name or
// position, drags, fingers, screenshots and the list of what can be touched.
class ScreenDriver {
  public:
    virtual ~ScreenDriver() = default;
    virtual Outcome tap(Session& s, const std::string& target) = 0;
    virtual Outcome press(Session& s, const std::string& target) = 0;
    virtual Outcome release(Session& s) = 0;
    virtual Outcome drag(Session& s, const std::string& from, const std::string& to, double seconds) = 0;
    virtual Outcome touch(Session& s, int fingerId, TouchAction action, const std::string& target) = 0;
    virtual Outcome shot(Session& s, const std::string& name) = 0;
    // Headed by a line "== NAME" when a name is given.
    virtual Outcome dump(Session& s, const std::string& name) = 0;
    // The screen becomes `width` x `height` pixels, as when a window is resized or a tablet turns.
    virtual Outcome resize(Session& s, int width, int height) = 0;
};

// Until the game is drawn there is nothing to touch or see.
class NoScreen : public ScreenDriver {
  public:
    Outcome tap(Session&, const std::string&) override { return unavailable("tap"); }
    Outcome press(Session&, const std::string&) override { return unavailable("press"); }
    Outcome release(Session&) override { return unavailable("release"); }
    Outcome drag(Session&, const std::string&, const std::string&, double) override {
        return unavailable("drag");
    }
    Outcome touch(Session&, int, TouchAction, const std::string&) override { return unavailable("touch"); }
    Outcome shot(Session&, const std::string&) override { return unavailable("shot"); }
    Outcome dump(Session&, const std::string&) override { return unavailable("dump"); }
    Outcome resize(Session&, int, int) override { return unavailable("size"); }

  private:
    static Outcome unavailable(const char* command) {
        return Outcome::refused(std::string(command) +
                                " needs the game's screen, which this build does not draw yet");
    }
};

}  // namespace varnique::app
