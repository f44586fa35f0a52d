#pragma once

#include "engine/core/texture.hpp"
#include "engine/gfx/draw_list.hpp"

namespace eng::ui {

// Draws a draw list into a texture on the CPU (its pixels are the list's screen pixels), blending
// straight alpha over what is there, only inside `region` (the pixels there come out as a whole
// draw would make them). Used to composite masked panels.
void rasterize(const DrawList& list, Texture& target, PixelRect region);
inline void rasterize(const DrawList& list, Texture& target) {
    rasterize(list, target, target.bounds());
}

// Multiplies every pixel's alpha of `target` inside `region` by the alpha of `mask` at the same
// place (the mask stretched over the target when their sizes differ).
void applyMask(Texture& target, const Texture& mask, PixelRect region);
inline void applyMask(Texture& target, const Texture& mask) {
    applyMask(target, mask, target.bounds());
}

// The pixels of a draw into a `target`-sized picture that read `texture` within `texels` (its
// changed pixels), over-estimated by a pixel: what must be drawn again after that change.
PixelRect footprint(const DrawList& list, const Texture* texture, PixelRect texels, PixelRect target);

}  // namespace eng::ui
