#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/ui/panel.hpp"

namespace varnique {

// The polish's gloss over a nail (its outline and highlight, above the paint, the pattern and the gems):
// the picture of the shape that the nail's clipping panel cuts, "NailShapes/NailGlossN" for the mask
// "NailShapes/NailShapeN". It follows the mask when another shape is chosen.
class NailGloss : public eng::ComponentOf<NailGloss> {
  public:
    eng::Ref<eng::ui::Panel> clip;

    void onEnable() override { follow(); }
    void onLateUpdate() override { follow(); }
    // Follows its panel's mask; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }

  private:
    void follow();
    std::weak_ptr<eng::Texture> mask_;
    bool looked_ = false;
};

}  // namespace varnique
