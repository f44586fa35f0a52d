/*
 * Works out, in a gem container's own space, where on the nail gems may go and how far a gem
 * reaches from its centre. A confining panel decides the area; the nail layer's rectangle stands
 * in only when there is no such panel.
 */
#include "game/screens/nailart/nail_outline.hpp"

#include <algorithm>

#include "engine/ui/drag_follow.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/panel.hpp"

namespace varnique {

NailOutline outlineFor(const eng::Object& container, const eng::ui::Widget* nailLayer) {
    NailOutline out;
    const eng::ui::Panel* panel = eng::ui::confiningPanelOf(container);
    const eng::Affine2 toWorld = container.worldMatrix();
    if (panel) {
        const eng::Affine2 panelToHere = toWorld.inverse() * panel->object().worldMatrix();
        out.region = eng::ui::boundsOf(panel->clipRegion(), panelToHere);
    } else if (nailLayer) {
        const eng::Affine2 layerToHere = toWorld.inverse() * nailLayer->object().worldMatrix();
        out.region = eng::ui::boundsOf(nailLayer->localRect(), layerToHere);
    }
    // The test keeps the panel pointer and a copy of the container's matrix, so it must not
    // outlive the panel, and a container that moves needs a new outline.
    if (panel)
        out.onNail = [panel, toWorld](eng::Vec2 p) { return eng::ui::panelAllows(panel, toWorld.apply(p)); };
    else
        out.onNail = [region = out.region](eng::Vec2 p) { return region.contains(p); };
    return out;
}

// A 40 by 60 picture gives 30; a gem with no widget gives 0.
float gemHalf(const eng::Object& gem) {
    const auto* w = gem.getComponent<eng::ui::Widget>();
    return w ? std::max(w->size.x, w->size.y) / 2 : 0;
}

}  // namespace varnique
