#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// Over one or more lists of cells: the cell tapped last wears the chosen look, a golden frame with
// a tick, its picture lifted a little, so a child sees her choice whatever its colour; every other
// cell of the lists loses it. Each cell is a child of one of `lists` (none: of this object).
class ChoiceMarks : public eng::ComponentOf<ChoiceMarks> {
  public:
    std::vector<eng::Ref<eng::Object>> lists;
    float lift = 10;

    static constexpr const char* kMarkName = "Chosen";
    static constexpr const char* kMarkSprite = "chosen_frame";
    static constexpr int kMarkDepth = 6;

    void choose(eng::Object* cell);
    // Whether a cell wears the chosen look.
    static bool isChosen(const eng::Object& cell);
    void clear();
    static void registerHandlers(eng::Handlers<ChoiceMarks>& h);

  private:
    void mark(eng::Object& cell, bool on);
    std::vector<eng::Object*> holders();
};

}  // namespace varnique
