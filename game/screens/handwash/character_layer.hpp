#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace varnique {

// A picture made for each character (the hand's dirt, foam, drops and cream): when created, its
// texture widget shows `folder` followed by the chosen character's number.
class CharacterLayer : public eng::ComponentOf<CharacterLayer> {
  public:
    std::string folder;  // "HandWash/Dirt"

    void onCreate() override;
};

}  // namespace varnique
