#pragma once

#include "engine/core/component.hpp"

namespace varnique {

// Stacks its child labels from its own origin downwards, each at the left of `width`: a bold
// label is a heading and keeps close to the paragraph under it. Its touch area covers what it
// holds, so that a finger anywhere on the text scrolls the view it stands in.
class TextColumn : public eng::ComponentOf<TextColumn> {
  public:
    float width = 1100;       // design units
    float headingGap = 12;    // under a heading
    float paragraphGap = 36;  // under a paragraph

    // The height of the stacked text, as last arranged.
    float height() const { return height_; }
    void arrange();

    void onStart() override { arrange(); }
    void onLateUpdate() override { arrange(); }
    // Lays out what its labels measure; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }

  private:
    float height_ = 0;
};

}  // namespace varnique
