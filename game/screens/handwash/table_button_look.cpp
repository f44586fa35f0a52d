/*
 * Compares the button's state with the shown picture on creation and on every late update, and
 * sets a texture only when it differs.
 */
#include "game/screens/handwash/table_button_look.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

void TableButtonLook::show() {
    auto* picture = object().getComponent<eng::ui::TextureWidget>();
    auto* button = object().getComponent<eng::ui::Button>();
    if (!picture || !button) return;
    const eng::TexturePtr& look = !button->interactable() ? disabled : button->pressed() ? pressed : normal;
    // Disabled wins over pressed; a state without its own picture falls back to normal.
    const eng::TexturePtr& shown = look ? look : normal;
    if (picture->texture() != shown) picture->setTexture(shown);
}

}  // namespace varnique
