#include "game/screens/handwash/cream_coat.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

void CreamCoat::onLateUpdate() {
    eng::Object* layer = object().parent();
    auto* counted = layer ? layer->getComponent<eng::ui::ImageWidget>() : nullptr;
    auto* coat = object().getComponent<eng::ui::ImageWidget>();
    if (!counted || !coat) return;
    const float a = counted->alpha;
    peak_ = std::max(peak_, a);
    // The step that fills the layer already rubs a little off, so full is seen as just under 1.
    const bool rubbing = peak_ > 0.99f && a < peak_;
    const float shown = rubbing ? (a - kLeftWhenRubbedIn) / (peak_ - kLeftWhenRubbedIn) : a;
    coat->alpha = std::clamp(shown, 0.0f, 1.0f);
}

}  // namespace varnique
