#pragma once

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/tween.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The carousel of characters: it slides in when the screen is made, and the tapped character
// becomes the one whose hand is cared for.
class SelectionScreenPanel : public eng::ComponentOf<SelectionScreenPanel, BasePanel> {
  public:
    // The character buttons in character order: element 0 is character "1".
    std::vector<eng::Ref<eng::Object>> charactersInGrid;
    // The position tween of the object that carries the character grid.
    eng::Ref<eng::ui::TweenPosition> charGridTween;

    void initializeItems();
    void characterClicked(eng::Object* character);
    // Switches on the centre-on-child behaviour on the object `cen`.
    void setCenterOnChild(eng::Object* cen);

    void onCreate() override { initializeItems(); }
    static void registerHandlers(eng::Handlers<SelectionScreenPanel>& h);
};

}  // namespace varnique
