#pragma once

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

// The chosen character full size: tapping her starts the hand wash.
class CharacterTapScreen : public eng::ComponentOf<CharacterTapScreen, BasePanel> {
  public:
    // The figures in character order: element 0 is character "1".
    std::vector<eng::Ref<eng::Object>> girls;

    void characterClicked();

    void onCreate() override;
    static void registerHandlers(eng::Handlers<CharacterTapScreen>& h);
};

}  // namespace varnique
