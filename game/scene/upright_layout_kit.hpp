#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/screen_fit.hpp"

namespace varnique::menu_layout {

// What a screen changes when a phone is held upright. Each change keeps what it changes as the
// screen was built, so that turning back to a wide screen gives that back exactly.
class UprightChanges {
  public:
    // Where `o` stands upright.
    void place(eng::Object& o, eng::Vec3 upright);
    // The size of `o`'s widget upright.
    void resize(eng::Object& o, eng::Vec2 upright);
    void scale(eng::Object& o, float upright);
    // `o`'s fitting upright: as built, then changed by `upright`.
    void refit(eng::Object& o, std::function<void(eng::ui::ScreenFit&)> upright);
    // The two ends of a bob upright.
    void bob(eng::Object& o, eng::Vec3 from, eng::Vec3 to);
    // Anything else: called with whether the screen is upright.
    void also(std::function<void(bool upright)> change) { changes_.push_back(std::move(change)); }

    void arrange(bool upright) const;
    // Gives `root`, a screen's root, a layout of its own upright that makes these changes.
    void install(eng::Object& root) const;

  private:
    std::vector<std::function<void(bool)>> changes_;
};

}  // namespace varnique::menu_layout
