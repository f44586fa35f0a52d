/*
 * Checks where the kernel puts stamps along a line and what its line functions paint. The first
 * test hands `walkLine` a callback that records coordinates, so the rhythm is tested without a
 * canvas. The others draw on engines copied before any painting and compare whole pixel buffers,
 * either with single dabs or with the reference engine's line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "helpers.hpp"

using namespace painttest;

namespace {

// Keeps the points in the order of the callbacks, so comparing the vectors also catches a wrong
// order or a repeated stamp.
std::vector<std::pair<int, int>> stamps(paint::Point a, paint::Point b, int brushSize) {
    std::vector<std::pair<int, int>> out;
    paint::walkLine(a, b, brushSize, [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

using Points = std::vector<std::pair<int, int>>;

}  // namespace

TEST(Line, StampRhythm) {
    struct Case {
        paint::Point a, b;
        int size;
        Points expected;
    };
    // A count goes up at each point, and a stamp falls and resets it once it exceeds size / 2.
    // With size 6 the half is 3, so from (0, 0) to (0, 7) the fourth point (0, 3) and the eighth
    // (0, 7) are stamped.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 4, {{2, 0}, {5, 0}, {8, 0}}},  // half 2: every third point from index 2
        {{10, 0}, {0, 0}, 4, {{8, 0}, {5, 0}, {2, 0}}},
        {{0, 0}, {3, 0}, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // half 0: every point, the start too
        {{0, 0}, {3, 0}, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{0, 0}, {3, 0}, -3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // -3 / 2 = -1
        {{0, 0}, {4, 4}, 2, {{1, 1}, {3, 3}}},
        {{0, 0}, {2, 1}, 1, {{0, 0}, {1, 0}, {2, 1}}},
        {{5.9f, 5.9f}, {5.1f, 5.1f}, 1, {{5, 5}}},          // end points truncated: one point
        {{5, 5}, {5, 5}, 4, {}},                            // index 0 only: no stamp
        {{-0.5f, 0}, {2, 0}, 0, {{0, 0}, {1, 0}, {2, 0}}},  // truncation toward zero
        {{0, 0}, {0, 7}, 6, {{0, 3}, {0, 7}}},
        {{0, 0}, {NAN, 3}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stamps(c.a, c.b, c.size), c.expected)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y << " size " << c.size;
    }
}

TEST(Line, CircleLineIsItsStampsInOrder) {
    ref::Engine e = blankEngine(40, 20);
    e.brushSize = 4;
    ref::Engine dabs = e;
    const std::int64_t covered = paint::drawLine(canvasOf(e), brushOf(e), lockOf(e), {0, 5}, {10, 5});
    std::int64_t expected = 0;
    // After 8 the next stamp would fall at index 11, past the end. Dabs of radius 4 set 3 apart
    // overlap, and blending is additive by default, so a missing or repeated stamp would change
    // the pixels.
    for (int x : {2, 5, 8}) expected += kCircle(dabs, x, 5);
    EXPECT_EQ(e.pixels, dabs.pixels);
    EXPECT_EQ(covered, expected);
}

TEST(Line, PatternAndBrushLinesUseTheirStamps) {
    ref::Engine e = blankEngine(40, 20);
    ref::Bytes img(3 * 3 * 4, 0);
    // The bytes run from 3 to 248 without wrapping, so no alpha is 0 and no brush pixel is
    // skipped.
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = std::uint8_t(i * 7 + 3);
    // Both sides draw from these decoded bytes, so a mismatch below points at the drawing and not
    // at the decoding.
    const paint::DecodedPattern p = paint::readCustomPattern({img, 3, 3});
    e.patternBrushBytes = p.bytes;
    e.customPatternWidth = 3;
    e.customPatternHeight = 3;
    e.readCustomBrush(img, 3, 3);
    e.brushSize = 4;
    e.useAdditiveColors = false;
    ref::Engine pattern = e, brush = e, rp = e, rb = e;
    paint::drawLineWithPattern(canvasOf(pattern), brushOf(e), patternOf(e), lockOf(e), {1, 2}, {30, 17});
    rp.drawLineWithPattern(1, 2, 30, 17);
    EXPECT_EQ(pattern.pixels, rp.pixels);
    paint::drawLineWithBrush(canvasOf(brush), brushOf(e), customOf(e), {1, 2}, {30, 17});
    rb.drawLineWithBrush(1, 2, 30, 17);
    EXPECT_EQ(brush.pixels, rb.pixels);
    // Had neither line painted anything, the comparison above would pass too; this rules that out.
    EXPECT_NE(brush.pixels, e.pixels);
}

TEST(Line, FarOffCanvasEndsAreSafe) {
    ref::Engine e = blankEngine(16, 16);
    e.brushSize = 3;
    ref::Engine r = e;
    paint::drawLine(canvasOf(e), brushOf(e), lockOf(e), {-2000, 8}, {2000, 9});
    r.drawLine(-2000, 8, 2000, 9);
    EXPECT_EQ(e.pixels, r.pixels);
    // beyond the int range the ends are limited to it; a far stamp clips to nothing
    const std::int64_t n =
        paint::drawLine(canvasOf(e), brushOf(e), lockOf(e), {3e9f, 3e9f}, {2147483520.0f, 3e9f});
    // 2147483520 is the largest float below 2^31. With 3e9 limited to 2147483647, the x ends lie
    // 127 apart and the walk stays short.
    EXPECT_EQ(n, 0);
}
