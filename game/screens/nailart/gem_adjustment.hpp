#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// What a held gem button changes on the current gem, a step a frame.
enum class GemChange { Size, Turn };

// One gem button's setting. Size: the gem's height steps by `step` (its width follows the picture's
// proportions) and stops at the first height past `limit`; the button re-arms only once the gem is
// back on the near side of it. Turn: the angle steps by `step` degrees and a full turn (`limit`) in
// the step's direction comes back to zero.
struct GemAdjustSetting {
    const char* name = "GemAdjustment";
    GemChange change = GemChange::Size;
    float step = 0;
    float limit = 0;
};

namespace gem_buttons {
inline constexpr GemAdjustSetting kApplyContration{"ApplyContration", GemChange::Size, -2, 50};
inline constexpr GemAdjustSetting kApplyExpand{"ApplyExpand", GemChange::Size, 2, 300};
inline constexpr GemAdjustSetting kApplyLeftRotation{"ApplyLeftRotation", GemChange::Turn, 8, 360};
inline constexpr GemAdjustSetting kApplyRightRotation{"ApplyRightRotation", GemChange::Turn, -8, 360};
}  // namespace gem_buttons

// A press-and-hold button that shrinks, enlarges or turns the current gem. With no current gem
// (none placed yet, the one chosen is gone, or it sits on another nail than the open one) a press
// does nothing. A gem never grows wider than its nail.
class GemAdjustment : public eng::ComponentOf<GemAdjustment> {
  public:
    GemAdjustSetting setting;
    // Holds the open nail's gem container as its first child: only its gems are changed.
    eng::Ref<eng::Object> gemHolder;

    void onPress(bool press);
    // The current gem when it is one this button may change.
    eng::Object* gem() const;
    void onUpdate() override;
    float idleFor() const override { return changing() ? 0.0f : eng::kIdleForever; }
    static void registerHandlers(eng::Handlers<GemAdjustment>& h);

    // The change runs this frame.
    bool changing() const { return changing_; }
    // Stopped at its limit; a press re-arms only inside it.
    bool afterPressed() const { return afterPressed_; }

  private:
    bool changing_ = false;
    bool afterPressed_ = false;
};

}  // namespace varnique
