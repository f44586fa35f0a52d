#pragma once

#include "engine/core/texture.hpp"
#include "engine/gfx/draw_list.hpp"

namespace eng::ui {

// Draws a draw list into a texture on the CPU (its pixels are the list's screen pixels), blending
// straight alpha over what is there. Used to composite masked panels.
void rasterize(const DrawList& list, Texture& target);

// Multiplies every pixel's alpha of `target` by the alpha of `mask` at the same place (the mask
// stretched over the target when their sizes differ).
void applyMask(Texture& target, const Texture& mask);

}  // namespace eng::ui
