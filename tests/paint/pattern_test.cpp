/*
 * Checks which pattern pixel lands on which canvas pixel and when a pattern dab paints nothing.
 * The images carry their own coordinates in their channels and pass through the kernel's decoder
 * into an engine, so a painted pixel tells where it was read from. The expected values come from
 * arithmetic, from the reference engine or from a copy taken before the dab.
 */
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;

namespace {

// An RGBA8 image whose pixel (x, y) is (x, y, 100 + x + y, alpha).
ref::Bytes patternImage(int w, int h, std::uint8_t alpha = 255) {
    ref::Bytes img(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x);
            p[1] = std::uint8_t(y);
            p[2] = std::uint8_t(100 + x + y);
            p[3] = alpha;
        }
    }
    return img;
}

// Sets the size along with the bytes; a test that wants a mismatched width overwrites it after
// this call.
void usePattern(ref::Engine& e, const ref::Bytes& img, int w, int h) {
    const paint::DecodedPattern d = paint::readCustomPattern({img, w, h});
    e.patternBrushBytes = d.bytes;
    e.customPatternWidth = d.width;
    e.customPatternHeight = d.height;
}

}  // namespace

TEST(PatternCircle, SquarePatternTilesToTheCanvas) {
    ref::Engine e = blankEngine(40, 40);
    usePattern(e, patternImage(4, 4, 90), 4, 4);
    e.useAdditiveColors = false;
    e.brushSize = 9;
    kPattern(e, 17, 13);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int dx = x - 17, dy = y - 13;
            // The radius is exclusive: (25, 13) is 8 away and painted, while (26, 13) is exactly 9
            // away and stays white.
            if (dx * dx + dy * dy < 81) {
                // pattern pixel (x mod 4, y mod 4), its alpha copied too
                EXPECT_EQ(at(e, x, y), (Px{std::uint8_t(x % 4), std::uint8_t(y % 4),
                                           std::uint8_t(100 + x % 4 + y % 4), 90}));
            } else {
                EXPECT_EQ(at(e, x, y), (Px{255, 255, 255, 255}));
            }
        }
    }
}

TEST(PatternCircle, NonSquarePatternUsesTheWidthForBothAndWrapsTheOffset) {
    for (auto [w, h] : {std::pair{5, 3}, {3, 5}, {1, 7}, {7, 1}}) {
        ref::Engine e = blankEngine(30, 30);
        usePattern(e, patternImage(w, h), w, h);
        e.useAdditiveColors = false;
        e.brushSize = 8;
        ref::Engine r = e;
        kPattern(e, 12, 14);
        r.drawPatternCircle(12, 14);
        EXPECT_EQ(e.pixels, r.pixels) << w << "x" << h;
        // pixel (12, 14): offset ((14 mod w) + (12 mod w) x w) x 4 modulo the length
        const std::size_t offset = ((14 % w) + (12 % w) * w) * 4 % r.patternBrushBytes.size();
        // For 5x3 the offset is (4 + 2 * 5) * 4 = 56, inside the 60 bytes. For 7x1 it is (0 + 5 *
        // 7) * 4 = 140, past the 28 bytes, and wraps to 0.
        EXPECT_EQ(at(e, 12, 14), (Px{r.patternBrushBytes[offset], r.patternBrushBytes[offset + 1],
                                     r.patternBrushBytes[offset + 2], r.patternBrushBytes[offset + 3]}));
    }
}

TEST(PatternCircle, PaintsNothingWhenAdditiveOrWithoutPattern) {
    struct Case {
        bool additive;
        bool pattern;
        int width;
    };
    for (const Case c :
         {Case{true, true, 4}, Case{false, false, 4}, Case{false, true, 0}, Case{false, true, -3}}) {
        ref::Engine e = blankEngine(20, 20);
        if (c.pattern) usePattern(e, patternImage(4, 4), 4, 4);
        // Set after the pattern is loaded, so the widths 0 and -3 are tried with pattern bytes
        // present.
        e.customPatternWidth = c.width;
        e.useAdditiveColors = c.additive;
        const ref::Engine before = e;
        kPattern(e, 10, 10);
        EXPECT_EQ(e.pixels, before.pixels);
    }
}

TEST(PatternCircle, RespectsTheLock) {
    ref::Engine e = blankEngine(20, 20);
    usePattern(e, patternImage(4, 4), 4, 4);
    e.useAdditiveColors = false;
    e.useLockArea = true;
    e.lockMaskPixels.assign(20 * 20 * 4, 0);
    for (int x = 0; x < 20; ++x) e.lockMaskPixels[(10 * 20 + x) * 4] = 1;  // only row 10
    const ref::Engine before = e;
    kPattern(e, 10, 10);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool painted = at(before, x, y) != at(e, x, y);
            // The default brush size of 24 reaches past both ends of the row, so all 20 pixels of
            // row 10 are painted. The pattern's first channel is at most 3, so a painted pixel
            // cannot be mistaken for the white it replaced.
            EXPECT_EQ(painted, y == 10 && std::abs(x - 10) < 24) << x << "," << y;
        }
    }
}
