/*
 * Holds the eight fill and lock variants to the plain reference by running both on copies of one
 * small canvas and demanding equal pixels and equal lock buffers. The tests also pin the kernel's
 * result to values worked out by hand, so a mistake shared by both sides would still show. Mask
 * variants take their region from maskPixels while the paint goes to pixels. Several tests start
 * the lock buffer with a filler byte, so that a replaced buffer can be told from an untouched one.
 */
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;
using paint::Region;

namespace {

// Channels are in R, G, B, A order. Red is also the paint colour an engine starts with, so tests
// without a setPaint call expect red where a fill ran.
constexpr Px kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0},
    kBlue{0, 0, 255, 255};

// Runs the kernel and the reference on copies of e; expects identical pixels and lock buffers and returns
// the kernel's copy.
ref::Engine both(Region op, const ref::Engine& e, int x, int y) {
    // The caller's engine stays as it was, so the returned copy can be compared with it to see
    // what the run did. The checks below are non-fatal: after a mismatch the caller's own checks
    // still run.
    ref::Engine k = e, r = e;
    kRegion(op, k, x, y);
    rRegion(op, r, x, y);
    EXPECT_EQ(k.pixels, r.pixels);
    EXPECT_EQ(k.lockMaskPixels, r.lockMaskPixels);
    return k;
}

// Gives the mask variants the same region as the canvas variants, so one loop can hold both to one
// expectation. Later changes to pixels do not reach the mask, so call it after the last put.
ref::Engine withMask(ref::Engine e) {
    e.maskPixels = e.pixels;
    return e;
}

// Counts locked pixels. The buffer has four bytes a pixel and the first carries the mark, hence
// the step of 4; filler values such as 5 or 7 are not counted.
int marked(const ref::Engine& e) {
    int n = 0;
    for (std::size_t i = 0; i < e.lockMaskPixels.size(); i += 4) n += e.lockMaskPixels[i] == 1;
    return n;
}

}  // namespace

// The first flag asks for the tolerance, the second for the mask as the source of the region.
// LockMaskFillWithThreshold belongs to the mask flag being off, in spite of its name.
TEST(Regions, VariantsChosenByTheFlags) {
    EXPECT_EQ(paint::fillVariant(false, false), Region::FloodFill);
    EXPECT_EQ(paint::fillVariant(true, false), Region::FloodFillWithTreshold);
    EXPECT_EQ(paint::fillVariant(false, true), Region::FloodFillMaskOnly);
    EXPECT_EQ(paint::fillVariant(true, true), Region::FloodFillMaskOnlyWithThreshold);
    EXPECT_EQ(paint::lockVariant(false, false), Region::LockAreaFill);
    EXPECT_EQ(paint::lockVariant(false, true), Region::LockAreaFillMaskOnly);
    EXPECT_EQ(paint::lockVariant(true, false), Region::LockMaskFillWithThreshold);
    EXPECT_EQ(paint::lockVariant(true, true), Region::LockAreaFillWithThresholdMaskOnly);
}

TEST(Regions, WholeUniformCanvasIsReachedByEveryVariant) {
    for (Region op : kAllRegions) {
        ref::Engine e = withMask(blankEngine(9, 7));
        // 5 is neither the 0 nor the 1 of a new lock buffer, so any byte left over from the old
        // one would fail the check below.
        e.lockMaskPixels.assign(9 * 7 * 4, 5);
        const ref::Engine k = both(op, e, 4, 3);
        if (isFillRegion(op)) {
            EXPECT_EQ(changed(e.pixels, k.pixels), 63);
        } else {
            // A lock variant only marks; the picture must come out byte for byte the same.
            EXPECT_EQ(k.pixels, e.pixels);
        }
        if (op == Region::FloodFill) {
            EXPECT_EQ(k.lockMaskPixels, e.lockMaskPixels);  // FloodFill leaves the lock alone
        } else {
            EXPECT_EQ(marked(k), 63);
            for (std::size_t i = 0; i < k.lockMaskPixels.size(); ++i) {
                EXPECT_EQ(k.lockMaskPixels[i], i % 4 == 0 ? 1 : 0);  // a new zeroed buffer, first bytes 1
            }
        }
    }
}

TEST(Regions, StartRefusals) {
    struct Case {
        Region op;
        Px seed;
        bool canDrawOnBlack;
        bool runs;
    };
    const Case cases[] = {
        {Region::FloodFill, kRed, true, false},  // seed already the paint colour
        {Region::FloodFillWithTreshold, kRed, true, false},
        {Region::FloodFill, kBlack, false, false},
        {Region::FloodFill, kBlack, true, true},
        {Region::FloodFill, kClear, false, true},  // transparent is not opaque black
        {Region::FloodFillWithTreshold, kBlack, false, false},
        {Region::LockAreaFill, kBlack, false, false},
        {Region::LockAreaFill, kRed, false, true},  // locks accept the paint colour
        {Region::LockMaskFillWithThreshold, kBlack, false, false},
        {Region::LockAreaFillMaskOnly, kBlack, false, false},
        {Region::LockAreaFillWithThresholdMaskOnly, kBlack, false, false},
        {Region::LockAreaFillWithThresholdMaskOnly, kBlack, true, true},
        {Region::FloodFillMaskOnly, kClear, false, false},  // transparent mask
        {Region::FloodFillMaskOnly, kClear, true, true},
        {Region::FloodFillMaskOnly, kBlack, false, true},
        {Region::FloodFillMaskOnly, kRed, false, true},  // no paint-colour test
        {Region::FloodFillMaskOnlyWithThreshold, kClear, false, true},
        {Region::FloodFillMaskOnlyWithThreshold, kBlue, false, false},  // opaque mask
        {Region::FloodFillMaskOnlyWithThreshold, kBlue, true, true},
        {Region::FloodFillMaskOnlyWithThreshold, kRed, true, false},  // mask colour is the paint colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "variant " << int(c.op) << " seed " << int(c.seed[0]) << "," << int(c.seed[2]) << ","
                     << int(c.seed[3]) << " black " << c.canDrawOnBlack);
        // The seed colour has to reach the mask before the canvas of a mask variant is turned
        // white. The order matters: withMask copies whatever pixels holds at that moment.
        ref::Engine e = withMask(blankEngine(6, 6, c.seed));
        if (isMaskRegion(c.op)) e.pixels = blankEngine(6, 6, kWhite).pixels;  // painting goes to the canvas
        e.canDrawOnBlack = c.canDrawOnBlack;
        e.lockMaskPixels.assign(6 * 6 * 4, 7);
        const ref::Engine k = both(c.op, e, 2, 2);
        // A run shows in either buffer, since the variants other than FloodFill swap the 7s for 0s
        // and 1s. A refusal must leave both alone, so resetting the lock before refusing would
        // count as a run.
        const bool ran = k.pixels != e.pixels || k.lockMaskPixels != e.lockMaskPixels;
        EXPECT_EQ(ran, c.runs);
    }
}

// A seed with no matching neighbour is left unpainted, yet the run is not a refusal: except for
// FloodFill, the old lock buffer is still replaced by zeros.
TEST(Regions, OnePixelRegionIsNeitherPaintedNorMarked) {
    for (Region op : kAllRegions) {
        ref::Engine e = blankEngine(5, 5);
        put(e, 2, 2, kBlue);
        e = withMask(e);
        e.lockMaskPixels.assign(5 * 5 * 4, 9);
        const ref::Engine k = both(op, e, 2, 2);
        EXPECT_EQ(k.pixels, e.pixels);
        if (op == Region::FloodFill) {
            EXPECT_EQ(k.lockMaskPixels, e.lockMaskPixels);
        } else {
            EXPECT_EQ(k.lockMaskPixels, ref::Bytes(5 * 5 * 4, 0));  // replaced, nothing marked
        }
    }
}

// With one matching neighbour the seed is painted and marked as well, so the count goes from 0 for
// a single pixel straight to 2.
TEST(Regions, TwoPixelRegionIncludesTheSeed) {
    ref::Engine e = blankEngine(5, 5);
    put(e, 2, 2, kBlue);
    put(e, 3, 2, kBlue);
    const ref::Engine k = both(Region::FloodFillWithTreshold, e, 2, 2);
    EXPECT_EQ(at(k, 2, 2), kRed);
    EXPECT_EQ(at(k, 3, 2), kRed);
    EXPECT_EQ(marked(k), 2);
}

// The walk steps to the four side neighbours only. A diagonal step from (3,3) to (4,4) would slip
// between the blue pixels (3,4) and (4,3) and flood the other half.
TEST(Regions, DiagonalLineStopsTheFill) {
    ref::Engine e = blankEngine(8, 8);
    for (int i = 0; i < 8; ++i) put(e, i, 7 - i, kBlue);
    const ref::Engine k = both(Region::FloodFill, e, 0, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Px expected = x + y < 7 ? kRed : (x + y == 7 ? kBlue : kWhite);
            EXPECT_EQ(at(k, x, y), expected) << x << "," << y;
        }
    }
}

// The limit is inclusive and holds for each channel, alpha too: 255 - 128 = 127 matches, while 126
// is 129 away. The white pixel at x = 4 matches but lies behind the one that stops the walk.
TEST(Regions, ToleranceFromWhiteTakesChannelsFrom127) {
    ref::Engine e = blankEngine(6, 1);
    put(e, 1, 0, {127, 127, 127, 127});  // difference exactly 128 matches
    put(e, 2, 0, {200, 127, 255, 255});
    put(e, 3, 0, {126, 255, 255, 255});  // one channel off stops the walk
    put(e, 4, 0, {255, 255, 255, 255});
    e.paintThreshold = 128;
    const ref::Engine k = both(Region::FloodFillWithTreshold, e, 0, 0);
    EXPECT_EQ(at(k, 0, 0), kRed);
    EXPECT_EQ(at(k, 1, 0), kRed);
    EXPECT_EQ(at(k, 2, 0), kRed);
    EXPECT_EQ(at(k, 3, 0), (Px{126, 255, 255, 255}));
    EXPECT_EQ(at(k, 4, 0), kWhite);
    EXPECT_EQ(marked(k), 3);
}

// The seed at x = 5 has red 150, so 125 to 175 match: x = 3 (130) to x = 7 (170). Neighbours
// differ by only 10, so comparing each pixel with the one before it would run far past both ends.
// From x = 16 the byte wraps round to 4, well outside the range.
TEST(Regions, ToleranceIsToTheSeedNotAlongAGradient) {
    ref::Engine e = blankEngine(20, 1);
    for (int x = 0; x < 20; ++x) put(e, x, 0, {std::uint8_t(100 + 10 * x), 0, 0, 255});
    setPaint(e, kBlue);
    e.paintThreshold = 25;
    const ref::Engine k = both(Region::FloodFillWithTreshold, e, 5, 0);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(k, x, 0) == kBlue, x >= 3 && x <= 7) << x;
}

// Paint 255 is within 10 of the seed's 250, so a painted pixel still matches. Colour alone cannot
// tell the walk where it has been, and without another record of visited pixels it would not end.
// All 30 x 20 = 600 pixels are reached.
TEST(Regions, ToleranceFillWithPaintWithinToleranceEnds) {
    ref::Engine e = blankEngine(30, 20, {250, 250, 250, 255});
    setPaint(e, {255, 255, 255, 255});
    e.paintThreshold = 10;
    const ref::Engine k = both(Region::FloodFillWithTreshold, e, 3, 4);
    EXPECT_EQ(changed(e.pixels, k.pixels), 600);
    EXPECT_EQ(marked(k), 600);
    // the mask variant likewise
    ref::Engine m = withMask(e);
    both(Region::FloodFillMaskOnlyWithThreshold, m, 3, 4);
}

// Each channel may match either the seed or the paint on its own, which lets the mixed pixel at x
// = 3 through. Blue stops the walk because its red of 0 equals neither 255. In the mask run the
// red pixel at x = 2 already stops it, leaving x = 0 and 1.
TEST(Regions, CanvasLocksAcceptThePaintColour) {
    ref::Engine e = blankEngine(6, 1);
    put(e, 2, 0, kRed);
    put(e, 3, 0, {255, 255, 0, 255});  // R and A from both, G from the seed, B from the paint
    put(e, 5, 0, kBlue);
    const ref::Engine k = both(Region::LockAreaFill, e, 0, 0);
    EXPECT_EQ(marked(k), 5);
    EXPECT_EQ(lockAt(k, 5, 0), 0);
    // the tolerance lock on the mask compares with the seed only
    ref::Engine m = withMask(e);
    const ref::Engine km = both(Region::LockAreaFillWithThresholdMaskOnly, m, 0, 0);
    EXPECT_EQ(marked(km), 2);
}

// The canvas is plain white, so a walk that read it would paint all 36 pixels. Stopping at x = 3
// shows that the mask was read, and the last check that it was not written.
TEST(Regions, MaskVariantsTakeTheRegionFromTheMask) {
    ref::Engine e = blankEngine(6, 6);
    e.maskPixels = blankEngine(6, 6, kClear).pixels;
    for (int y = 0; y < 6; ++y) putMask(e, 3, y, kBlue);  // a wall in the mask only
    const ref::Engine k = both(Region::FloodFillMaskOnly, e, 0, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(k, x, y), x < 3 ? kRed : kWhite) << x << "," << y;
    }
    EXPECT_EQ(k.maskPixels, e.maskPixels);
}

TEST(Regions, NothingWithoutMaskOrOffTheCanvas) {
    for (Region op : kAllRegions) {
        ref::Engine e = blankEngine(6, 5);
        if (!isMaskRegion(op)) e.maskPixels.clear();
        e.lockMaskPixels.assign(6 * 5 * 4, 3);
        if (isMaskRegion(op)) {
            const ref::Engine k = both(op, e, 1, 1);  // no decoded mask
            EXPECT_EQ(k.pixels, e.pixels);
            EXPECT_EQ(k.lockMaskPixels, e.lockMaskPixels);
        }
        // With a mask present again, the start point is the only reason left to refuse.
        e = withMask(e);
        // (6,0) would give the offset of pixel (0,1), so checking the offset alone is not enough.
        // With 1 << 30, multiplying by the width of 6 overflows a 32-bit int, so the range test
        // has to come before the offset is worked out.
        for (auto [x, y] : {std::pair{6, 0}, {0, 5}, {-1, 0}, {0, -1}, {6, 5}, {1 << 30, 1 << 30}}) {
            ref::Engine k = e;
            EXPECT_EQ(kRegion(op, k, x, y), 0);
            EXPECT_EQ(k.pixels, e.pixels);
            EXPECT_EQ(k.lockMaskPixels, e.lockMaskPixels);
        }
    }
}

// The old buffer has 5 bytes where 7 x 3 x 4 = 84 are needed. Its size must not be relied on, and
// its 1s must not survive as marks.
TEST(Regions, LockBufferOfAnotherSizeIsReplacedBySizeOfTheCanvas) {
    ref::Engine e = blankEngine(7, 3);
    e.lockMaskPixels.assign(5, 1);
    const ref::Engine k = both(Region::LockAreaFill, e, 0, 0);
    EXPECT_EQ(k.lockMaskPixels.size(), 7u * 3 * 4);
    EXPECT_EQ(marked(k), 21);
}

TEST(Regions, ReturnsThePixelsReached) {
    ref::Engine e = blankEngine(10, 10);
    for (int x = 0; x < 10; ++x) put(e, x, 4, kBlue);
    EXPECT_EQ(kRegion(Region::FloodFill, e, 0, 0), 40);
    // Runs on the canvas the first call has already filled. The lock accepts red as well as white,
    // so only the blue row keeps it to rows 5 to 9, which hold 50 pixels.
    EXPECT_EQ(kRegion(Region::LockAreaFill, e, 0, 9), 50);
}
