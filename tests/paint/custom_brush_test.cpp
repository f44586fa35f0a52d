/*
 * Stamps generated brushes onto small blank canvases and checks where they land, which pixels
 * change and how colours mix. Brush bytes pass through useBrush, which decodes them and fills the
 * Engine's brush fields, and then kBrush stamps from those fields. Because a brush pixel's colour
 * encodes its column and row, the landing place can be read back from the canvas. The canvas size
 * has to be set before useBrush, since the placement limits are derived from it. Expected values
 * are worked out by hand, except in the test of stale limits, which compares with the reference
 * engine.
 */
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;

namespace {

// A w x h brush whose pixel (c, r) is (10 + c, 20 + r, 30, alpha(c, r)).
template <class Alpha>
ref::Bytes brushImage(int w, int h, Alpha alpha) {
    ref::Bytes img(std::size_t(w) * h * 4);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            std::uint8_t* p = &img[(std::size_t(r) * w + c) * 4];
            p[0] = std::uint8_t(10 + c);
            p[1] = std::uint8_t(20 + r);
            p[2] = 30;
            p[3] = alpha(c, r);
        }
    }
    return img;
}

// The two limits are computed from e.texWidth and e.texHeight as they stand now and are not
// refreshed later. Changing the canvas size after this call leaves them stale, which one test
// below does deliberately.
void useBrush(ref::Engine& e, const ref::Bytes& img, int w, int h) {
    const paint::DecodedBrush d = paint::readCustomBrush({img, w, h}, e.texWidth, e.texHeight);
    e.customBrushBytes = d.bytes;
    e.customBrushWidth = d.width;
    e.customBrushHeight = d.height;
    e.customBrushWidthHalf = d.widthHalf;
    e.texWidthMinusCustomBrushWidth = d.texWidthMinusWidth;
    e.texHeightMinusCustomBrushHeight = d.texHeightMinusHeight;
}

// The corner where the replacing stamp put brush pixel (0, 0), found by its colour.
std::pair<int, int> corner(const ref::Engine& e) {
    // Works for an opaque brush stamped without blending, because the match needs the exact bytes
    // of brush pixel (0, 0) with alpha 255. If no pixel matches, the result is (-1, -1), which no
    // expected corner equals.
    for (int y = 0; y < e.texHeight; ++y) {
        for (int x = 0; x < e.texWidth; ++x) {
            if (at(e, x, y) == (Px{10, 20, 30, 255})) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace

TEST(CustomBrush, PlacementShiftsOntoTheCanvasWithRowOneAtTheTop) {
    struct Case {
        // The dab point, then the corner expected for it. Half the width comes off both
        // coordinates, so (14, 10) gives (12, 8), before the limits are applied.
        int px, py;
        int x0, y0;
    };
    // 5 x 3 brush, half width 2 used on both axes, canvas 20 x 16.
    const Case cases[] = {
        {10, 10, 8, 8},   {0, 0, 0, 1},                   // y0 < 1 gives 1, not 0
        {2, 2, 0, 1},                                     // y0 = 0 is still < 1
        {2, 3, 0, 1},     {2, 4, 0, 2}, {14, 10, 12, 8},  // x0 + w = 17 < 20
        {18, 10, 15, 8},                                  // x0 + w = 21 >= 20: texWidth - w = 15
        {30, 30, 15, 13},                                 // y0 + h >= 16: texHeight - h = 13
        {-50, -50, 0, 1},
    };
    for (const Case& c : cases) {
        ref::Engine e = blankEngine(20, 16);
        useBrush(e, brushImage(5, 3, [](int, int) { return 255; }), 5, 3);
        e.useAdditiveColors = false;
        // Copied after the brush is set and before the stamp, so the count of changed pixels below
        // covers the stamp alone.
        const ref::Engine before = e;
        EXPECT_EQ(kBrush(e, c.px, c.py), 15);
        EXPECT_EQ(corner(e), std::make_pair(c.x0, c.y0)) << c.px << "," << c.py;
        EXPECT_EQ(changed(before.pixels, e.pixels), 15);
    }
}

TEST(CustomBrush, ReadSetsHalfWidthAndLimits) {
    ref::Engine e = blankEngine(20, 16);
    useBrush(e, brushImage(5, 3, [](int, int) { return 255; }), 5, 3);
    // Integer halves and differences: 5 / 2 = 2, 20 - 5 = 15 and 16 - 3 = 13.
    EXPECT_EQ(e.customBrushWidthHalf, 2);
    EXPECT_EQ(e.texWidthMinusCustomBrushWidth, 15);
    EXPECT_EQ(e.texHeightMinusCustomBrushHeight, 13);
    EXPECT_EQ(e.customBrushBytes.size(), 5u * 3 * 4);
}

TEST(CustomBrush, SkipsTransparentBrushPixels) {
    ref::Engine e = blankEngine(20, 16);
    // A checkerboard that is opaque where c + r is even: 3 + 2 + 3 = 8 of the 15 pixels. The
    // corner lands at (8, 8), so canvas pixel (9, 8) lies under brush pixel (1, 0), which is
    // transparent and must leave the white there.
    useBrush(e, brushImage(5, 3, [](int c, int r) { return (c + r) % 2 ? 0 : 255; }), 5, 3);
    e.useAdditiveColors = false;
    const ref::Engine before = e;
    kBrush(e, 10, 10);
    EXPECT_EQ(changed(before.pixels, e.pixels), 8);
    EXPECT_EQ(at(e, 9, 8), (Px{255, 255, 255, 255}));
}

TEST(CustomBrush, BlendModes) {
    struct Case {
        bool additive, brushAlpha;
        std::uint8_t alpha, paintAlpha;
        float strength;
        Px expected;  // canvas (255, 255, 255, 255), brush pixel (10, 20, 30, alpha)
    };
    // Without additive colours the brush bytes replace the canvas, alpha included, whatever the
    // strength. With them each byte moves towards the brush by the factor and is truncated: at
    // 0.5, red is 255 + (10 - 255) x 0.5 = 132.5, stored as 132.
    const Case cases[] = {
        {false, true, 7, 255, 0.5f, {10, 20, 30, 7}},
        {false, false, 7, 255, 0.5f, {10, 20, 30, 7}},
        // factor strength x paint alpha / 255 on all four bytes
        {true, false, 7, 255, 0.5f, {132, 137, 142, 131}},
        {true, false, 200, 0, 0.5f, {255, 255, 255, 255}},
        // factor brush alpha (not divided by 255) x strength, limited to 1: alpha 1 blends by half,
        {true, true, 1, 255, 0.5f, {132, 137, 142, 128}},
        // alpha 2 and up fully
        {true, true, 2, 255, 0.5f, {10, 20, 30, 2}},
        {true, true, 200, 255, 0.5f, {10, 20, 30, 200}},
    };
    for (const Case& c : cases) {
        ref::Engine e = blankEngine(8, 8);
        // A 1 x 1 brush has half width 0, so it lands exactly on the dab point (4, 4).
        useBrush(e, brushImage(1, 1, [&](int, int) { return c.alpha; }), 1, 1);
        e.useAdditiveColors = c.additive;
        e.useCustomBrushAlpha = c.brushAlpha;
        e.paintColor[3] = c.paintAlpha;
        e.brushAlphaStrength = c.strength;
        kBrush(e, 4, 4);
        EXPECT_EQ(at(e, 4, 4), c.expected) << c.additive << c.brushAlpha << int(c.alpha);
    }
}

TEST(CustomBrush, IgnoresTheLock) {
    ref::Engine e = blankEngine(20, 16);
    useBrush(e, brushImage(5, 3, [](int, int) { return 255; }), 5, 3);
    e.useAdditiveColors = false;
    e.useLockArea = true;
    e.lockMaskPixels.assign(20 * 16 * 4, 0);
    EXPECT_EQ(kBrush(e, 10, 10), 15);
    EXPECT_EQ(corner(e), std::make_pair(8, 8));
}

TEST(CustomBrush, LargerThanTheCanvasOrStaleLimitsStayInside) {
    struct Case {
        int w, h;
        int staleTexW, staleTexH;  // the canvas size the limits were computed for
    };
    for (const Case c : {Case{30, 4, 12, 10}, Case{4, 30, 12, 10}, Case{40, 40, 12, 10}, Case{5, 3, 300, 300},
                         Case{5, 3, 1, 1}}) {
        ref::Engine e = blankEngine(12, 10);
        // Pretends the canvas has another size while the limits are computed, then restores the
        // real one. For the 5 x 3 brush a size of 300 gives limits 295 and 297, far beyond the 12
        // x 10 canvas, and a size of 1 gives negative ones.
        e.texWidth = c.staleTexW;
        e.texHeight = c.staleTexH;
        useBrush(e, brushImage(c.w, c.h, [](int, int) { return 255; }), c.w, c.h);
        e.texWidth = 12;
        e.texHeight = 10;
        e.useAdditiveColors = false;
        for (auto [x, y] : {std::pair{0, 0}, {6, 5}, {11, 9}, {100, -100}}) {
            ref::Engine k = e, r = e;
            kBrush(k, x, y);
            r.drawCustomBrush(x, y);
            EXPECT_EQ(k.pixels, r.pixels) << c.w << "x" << c.h << " at " << x << "," << y;
        }
    }
}

TEST(CustomBrush, NothingUntilDecoded) {
    ref::Engine e = blankEngine(8, 8);
    const ref::Engine before = e;
    EXPECT_EQ(kBrush(e, 4, 4), 0);
    e.customBrushWidth = 2;
    e.customBrushHeight = 2;
    e.customBrushBytes.assign(15, 255);  // shorter than 2 x 2 pixels
    EXPECT_EQ(kBrush(e, 4, 4), 0);
    EXPECT_EQ(e.pixels, before.pixels);
}
