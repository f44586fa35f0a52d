#pragma once

#include "engine/core/math.hpp"
#include "engine/render/drawable.hpp"
#include "engine/ui/panel.hpp"

namespace eng::ui {

// What an object inherits from the panels above it, shared by drawing and touch dispatch.
struct LayerContext {
    int panelDepth = 0;
    int panelOrder = 0;
    float alpha = 1;
    bool clipped = false;
    bool wholeOnly = false;  // areas cut by the clip take no touches
    Rect clip;               // target pixels
};

// The context below `panel`, whose object's local space maps to target pixels through `toTarget`.
// `panelCount` numbers the panels in tree order.
LayerContext enterPanel(const LayerContext& outer, const Panel& panel, const Affine2& toTarget,
                        int& panelCount);

Rect intersect(Rect a, Rect b);
// The axis-aligned bounds of `r` mapped through `m`.
Rect boundsOf(Rect r, const Affine2& m);

// World (design units) to screen pixels for the scene's camera: the camera's object sits at the
// centre of the screen, `designHeight` units from the bottom to the top of its view. Without a
// camera the world's origin is the centre and the camera's defaults hold.
Affine2 worldToScreen(World& world);
// The context at the top of the tree: the whole screen, or the view's band when letterboxed.
LayerContext screenContext(World& world);

}  // namespace eng::ui
