/*
 * Checks the round brush dab: which pixels it covers, what colour they get, and how it respects
 * the canvas edges and the lock mask. Tests build a small blank engine, set its brush fields, dab
 * through the kernel and compare the pixels with a copy taken before, with a direct count of the
 * disc or with the reference engine's own drawCircle. The kernel's return value is checked too,
 * since it reports how many pixels the dab covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helpers.hpp"

using namespace painttest;

namespace {

// Offsets (dx, dy) in -r..r-1 with dx^2 + dy^2 < r^2 and the centre plus offset on the canvas.
int discCount(int r, int x, int y, int w, int h) {
    int n = 0;
    for (int dy = -r; dy < r; ++dy) {
        for (int dx = -r; dx < r; ++dx) {
            const int px = x + dx, py = y + dy;
            if (dx * dx + dy * dy < r * r && px >= 0 && py >= 0 && px < w && py < h) ++n;
        }
    }
    return n;
}

// Corners are inclusive. The starting values are inside out, so the first changed pixel sets all
// four, and an unchanged canvas leaves x1 and y1 at -1.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Box changedBox(const ref::Engine& before, const ref::Engine& after) {
    Box b;
    for (int y = 0; y < before.texHeight; ++y) {
        for (int x = 0; x < before.texWidth; ++x) {
            if (at(before, x, y) == at(after, x, y)) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

}  // namespace

TEST(Circle, FootprintBySize) {
    struct Case {
        int size, x, y;
        int pixels;              // changed pixels
        int bx0, by0, bx1, by1;  // their bounding box
    };
    // The boxes follow from the strict test: size 24 at 60 reaches 23 pixels each way, giving 37
    // to 83, and size 10 at 127 starts at 118 and is cut off by the edge.
    const Case cases[] = {
        {1, 30, 20, 1, 30, 20, 30, 20},                                 // only offset (0, 0)
        {2, 30, 20, 9, 29, 19, 31, 21},                                 // -2 fails the strict test, 1 passes
        {24, 60, 60, discCount(24, 60, 60, 128, 128), 37, 37, 83, 83},  // -24 fails the strict test
        {10, 0, 0, discCount(10, 0, 0, 128, 128), 0, 0, 9, 9},          // only the quarter on the canvas
        {10, 127, 127, discCount(10, 127, 127, 128, 128), 118, 118, 127, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.x << "," << c.y);
        ref::Engine e = blankEngine(128, 128);
        e.brushSize = c.size;
        // Replacing instead of blending makes each covered pixel change, so the changed count can
        // stand for the covered count.
        e.useAdditiveColors = false;
        const ref::Engine before = e;
        const std::int64_t covered = kCircle(e, c.x, c.y);
        EXPECT_EQ(changed(before.pixels, e.pixels), c.pixels);
        EXPECT_EQ(covered, c.pixels);
        const Box b = changedBox(before, e);
        EXPECT_EQ(b.x0, c.bx0);
        EXPECT_EQ(b.y0, c.by0);
        EXPECT_EQ(b.x1, c.bx1);
        EXPECT_EQ(b.y1, c.by1);
    }
}

TEST(Circle, SizeZeroOrNegativePaintsNothing) {
    // The smallest int has no positive counterpart, so negating it or squaring it would overflow;
    // the size has to be refused before such arithmetic.
    for (int size : {0, -1, -24, std::numeric_limits<int>::min()}) {
        ref::Engine e = blankEngine(16, 16);
        e.brushSize = size;
        const ref::Engine before = e;
        EXPECT_EQ(kCircle(e, 8, 8), 0);
        EXPECT_EQ(e.pixels, before.pixels);
    }
}

TEST(Circle, HugeSizeCoversTheCanvasOnce) {
    ref::Engine e = blankEngine(20, 10, {10, 20, 30, 40});
    e.brushSize = std::numeric_limits<int>::max();
    e.useAdditiveColors = true;  // a second visit would compound the blend
    // Row 0 lies 2^31 below this centre, one more than the radius of 2^31 - 1, so nothing is
    // covered. Offsets worked out in plain int would overflow here.
    EXPECT_EQ(kCircle(e, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()), 0);
    EXPECT_EQ(kCircle(e, 5, 5), 200);
    ref::Engine r = blankEngine(20, 10, {10, 20, 30, 40});
    r.brushSize = e.brushSize;
    r.drawCircle(5, 5);
    EXPECT_EQ(e.pixels, r.pixels);
}

TEST(Circle, ColoursOfOnePixel) {
    struct Case {
        Px canvas, paint;
        bool additive;
        float strength;
        Px expected;
    };
    // About 0.251. The expected bytes below repeat the blend in float, so they are cut to an
    // integer the same way as the kernel's.
    const float quarter = 0.5f * (128 / 255.0f);
    // Results are truncated, not rounded: half of 255 is 127.5 and gives 127. In the third case
    // the factor is 200 / 255, so 200, 100 and 50 keep about 0.216 of their value and end at 43,
    // 21 and 10.
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 0, 0, 255}, true, 0.5f, {255, 127, 127, 255}},
        // paint alpha 128: factor 0.5 x 128 / 255 on R, G, B; the alpha byte stays
        {{255, 255, 255, 255},
         {255, 0, 0, 128},
         true,
         0.5f,
         {255, std::uint8_t(int(255.0f + (0.0f - 255.0f) * quarter)),
          std::uint8_t(int(255.0f + (0.0f - 255.0f) * quarter)), 255}},
        {{200, 100, 50, 77}, {0, 0, 0, 200}, true, 1.0f, {43, 21, 10, 77}},
        // opaque paint blends the alpha byte by the strength
        {{0, 0, 0, 0}, {255, 255, 255, 255}, true, 0.5f, {127, 127, 127, 127}},
        {{10, 20, 30, 40}, {200, 100, 50, 255}, true, 2.0f, {200, 100, 50, 255}},  // limited to 1
        {{10, 20, 30, 40}, {200, 100, 50, 255}, true, -1.0f, {10, 20, 30, 40}},    // limited to 0
        {{10, 20, 30, 40}, {200, 100, 50, 255}, true, NAN, {10, 20, 30, 40}},      // NaN counts as 0
        {{10, 20, 30, 40}, {200, 100, 50, 6}, false, 0.5f, {200, 100, 50, 6}},     // replaces, alpha too
    };
    for (const Case& c : cases) {
        ref::Engine e = blankEngine(3, 3, c.canvas);
        setPaint(e, c.paint);
        // Size 1 covers the centre alone, so the corner pixel must keep the canvas colour.
        e.brushSize = 1;
        e.useAdditiveColors = c.additive;
        e.brushAlphaStrength = c.strength;
        kCircle(e, 1, 1);
        EXPECT_EQ(at(e, 1, 1), c.expected) << "strength " << c.strength;
        EXPECT_EQ(at(e, 0, 0), c.canvas);
    }
}

TEST(Circle, OneDabDoesNotCompound) {
    ref::Engine e = blankEngine(64, 64);
    e.brushSize = 30;
    kCircle(e, 32, 32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Px p = at(e, x, y);
            EXPECT_TRUE(p == (Px{255, 255, 255, 255}) || p == (Px{255, 127, 127, 255})) << x << "," << y;
        }
    }
    // The second dab starts from 127, and half of that is 63.5, cut to 63.
    kCircle(e, 32, 32);
    EXPECT_EQ(at(e, 32, 32), (Px{255, 63, 63, 255}));  // a second dab compounds
}

TEST(Circle, LockAllowsOnlyEntriesOfOne) {
    for (bool additive : {false, true}) {
        ref::Engine e = blankEngine(32, 32);
        e.useAdditiveColors = additive;
        e.brushSize = 12;
        e.useLockArea = true;
        e.lockMaskPixels.assign(32 * 32 * 4, 0);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The mask has four bytes per pixel in row order, like the canvas, and entry
                // points at the first of them.
                std::uint8_t* entry = &e.lockMaskPixels[(y * 32 + x) * 4];
                if (x < 16) entry[0] = 1;
                if (x == 10) entry[0] = 2;  // not 1: locked out
                if (x == 20) entry[1] = 1;  // only the first byte counts
            }
        }
        const ref::Engine before = e;
        kCircle(e, 16, 16);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool painted = at(before, x, y) != at(e, x, y);
                const int dx = x - 16, dy = y - 16;
                // 144 is the brush size 12 squared.
                const bool inDisc = dx * dx + dy * dy < 144;
                EXPECT_EQ(painted, inDisc && x < 16 && x != 10) << x << "," << y;
            }
        }
        // A dab outside the locked region changes nothing.
        const ref::Engine before2 = e;
        // Size 5 at column 26 spans columns 22 to 30, all of them locked.
        e.brushSize = 5;
        kCircle(e, 26, 16);
        EXPECT_EQ(e.pixels, before2.pixels);
    }
}

TEST(Circle, LockWithoutBufferPaintsNothing) {
    ref::Engine e = blankEngine(8, 8);
    e.useLockArea = true;
    // One byte short of the canvas size. The entries are all 1, so only the length can be what
    // stops the dab.
    e.lockMaskPixels.assign(8 * 8 * 4 - 1, 1);
    const ref::Engine before = e;
    EXPECT_EQ(kCircle(e, 4, 4), 0);
    EXPECT_EQ(e.pixels, before.pixels);
}

TEST(Circle, CanvasThatIsNotUsableIsLeftAlone) {
    ref::Engine e = blankEngine(8, 8);
    // Claims 8 x 8 pixels but holds the bytes of only 63, so a kernel that relied on the width and
    // height would run past the span.
    paint::Canvas short_{std::span(e.pixels).first(8 * 8 * 4 - 4), 8, 8};
    EXPECT_EQ(paint::drawCircle(short_, brushOf(e), {}, 4, 4), 0);
    paint::Canvas empty{{}, 0, 0};
    EXPECT_EQ(paint::drawCircle(empty, brushOf(e), {}, 0, 0), 0);
    EXPECT_EQ(e.pixels, blankEngine(8, 8).pixels);
}

TEST(Circle, OffCanvasCentresClip) {
    ref::Engine e = blankEngine(40, 30);
    e.brushSize = 6;
    e.useAdditiveColors = false;
    // The first four centres each leave seven pixels: from (-5, 10) only column 0 is reached, at
    // offset 5, where 25 + dy^2 < 36 holds for dy from -3 to 3. The last two leave none.
    for (auto [x, y] : {std::pair{-5, 10}, {44, 10}, {10, -5}, {10, 34}, {-6, -6}, {45, 35}}) {
        // Both copies start from the untouched engine, so dabs do not pile up from one centre to
        // the next.
        ref::Engine k = e, r = e;
        kCircle(k, x, y);
        r.drawCircle(x, y);
        EXPECT_EQ(k.pixels, r.pixels) << x << "," << y;
        EXPECT_EQ(changed(e.pixels, k.pixels), discCount(6, x, y, 40, 30));
    }
    ref::Engine k = e;
    EXPECT_EQ(kCircle(k, -6, 10), 0);  // the disc ends one short of the brush size
    // The last row, 29, is seven above this centre and so out of reach for size 6.
    EXPECT_EQ(kCircle(k, 10, 36), 0);
    EXPECT_EQ(k.pixels, e.pixels);
}
