/*
 * Picks the gloss picture that matches the nail's clipping mask, by rewriting the mask's resource
 * path, and does so again only when the mask changes.
 */
#include "game/fx/nail_gloss.hpp"

#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

namespace {

constexpr std::string_view kShape = "NailShapes/NailShape";
constexpr std::string_view kGloss = "NailShapes/NailGloss";

}  // namespace

void NailGloss::follow() {
    eng::ui::Panel* panel = clip.get();
    auto* look = getComponent<eng::ui::TextureWidget>();
    if (!panel || !look) return;
    const eng::TexturePtr mask = panel->clipTexture();
    // Without looked_, a first pass with no mask would match the empty mask_ and leave the old
    // texture showing.
    if (looked_ && mask_.lock() == mask) return;
    looked_ = true;
    mask_ = mask;
    eng::Resources& res = world().resources();
    const std::string path = mask ? res.pathOf(mask.get()) : std::string();
    if (path.rfind(kShape, 0) != 0) {
        look->clearTexture();
        return;
    }
    // A mask "NailShapes/NailShape3" leaves the suffix "3", giving "NailShapes/NailGloss3".
    look->setTexture(res.loadTexture(std::string(kGloss) + path.substr(kShape.size())));
}

}  // namespace varnique
