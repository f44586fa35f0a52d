#pragma once

#include "engine/core/component.hpp"
#include "engine/core/texture.hpp"

namespace varnique {

// The table's buttons are pictures of the wash folder, not of the UI atlas: this shows the
// normal, pressed or disabled picture of the button on the same object in its texture widget.
class TableButtonLook : public eng::ComponentOf<TableButtonLook> {
  public:
    eng::TexturePtr normal, pressed, disabled;

    void onCreate() override { show(); }
    void onLateUpdate() override { show(); }
    // Shows its button's state; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }

  private:
    void show();
};

}  // namespace varnique
