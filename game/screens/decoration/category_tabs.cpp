/*
 * Switches the looks of a row of tab buttons so that the named one shows as selected and its
 * siblings as normal.
 */
#include "game/screens/decoration/category_tabs.hpp"

#include "engine/core/check.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"

namespace varnique {

void CategoryTabs::registerHandlers(eng::Handlers<CategoryTabs>& h) {
    h.on("Select", &CategoryTabs::select);
}

void CategoryTabs::select(const std::string& name) {
    // Checked before any tab is touched, so an unknown name leaves the row as it was.
    if (!ENG_VERIFY(object().findChild(name), "CategoryTabs: no tab \"" + name + "\"")) return;
    for (eng::Object* tab : object().children()) {
        auto* b = tab->getComponent<eng::ui::Button>();
        if (!b) continue;
        // The normal look is the part of the name before any "_selected".
        std::string look = b->normalSprite.substr(0, b->normalSprite.rfind("_selected"));
        if (tab->name() == name) {
            b->setAllSprites(look + "_selected");
        } else {
            b->setAllSprites(look);
            // Set after `setAllSprites`, which would otherwise overwrite it.
            b->pressedSprite = look + "_selected";
            b->disabledSprite = "";
        }
        b->updateLook();
    }
}

}  // namespace varnique
