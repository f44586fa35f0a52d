// Heap allocations of the kernel's operations, counted by the tests' replaced operator new.
#include <gtest/gtest.h>

#include "helpers.hpp"
#include "tests/support/alloc_counter.hpp"

using namespace painttest;

namespace {

template <class F>
long long count(F&& f) {
    // Taking the difference of two readings leaves out whatever the setup allocated earlier.
    const long long before = allocationCount();
    f();
    return allocationCount() - before;
}

}  // namespace

TEST(Allocations, NoneForDabsLinesAndCopies) {
    ref::Engine e = blankEngine(222, 436);
    ref::Bytes img(6 * 5 * 4, 200);
    e.readCustomBrush(img, 6, 5);
    e.readCustomPattern(img, 6, 5);
    e.useLockArea = true;
    // Entries of 1 open the whole canvas, so the lock test runs for each pixel without stopping
    // the painting.
    e.lockMaskPixels.assign(e.pixels.size(), 1);
    // Sized outside the counted lambda, so that copying into it later needs no storage.
    paint::Buffer texture(e.pixels.size());
    // The sizes run from a single pixel to 2000, far beyond the 222 x 436 canvas, to show that a
    // larger brush needs no scratch memory either.
    for (int size : {1, 10, 24, 55, 2000}) {
        e.brushSize = size;
        for (bool additive : {true, false}) {
            e.useAdditiveColors = additive;
            e.brushAlphaStrength = additive ? 0.3f : 0.5f;
            EXPECT_EQ(count([&] { kCircle(e, 111, 218); }), 0);
            EXPECT_EQ(count([&] { kPattern(e, 111, 218); }), 0);
            EXPECT_EQ(count([&] { kBrush(e, 111, 218); }), 0);
            EXPECT_EQ(count([&] {
                          paint::drawLine(canvasOf(e), brushOf(e), lockOf(e), {20, 30}, {200, 400});
                      }),
                      0);
            EXPECT_EQ(count([&] {
                          paint::drawLineWithPattern(canvasOf(e), brushOf(e), patternOf(e), lockOf(e),
                                                     {20, 30}, {200, 400});
                      }),
                      0);
            EXPECT_EQ(
                count([&] {
                    paint::drawLineWithBrush(canvasOf(e), brushOf(e), customOf(e), {20, 30}, {200, 400});
                }),
                0);
        }
    }
    // This copy allocates, so it is made before counting starts.
    e.strokeBase = e.pixels;
    for (int size : {10, 55}) {
        e.brushSize = size;
        EXPECT_EQ(count([&] { kCircleOver(e, 111, 218); }), 0);
        EXPECT_EQ(count([&] { kLineOver(e, {20, 30}, {200, 400}); }), 0);
    }
    EXPECT_EQ(count([&] { paint::copyPixels(e.pixels, texture); }), 0);
    EXPECT_EQ(count([&] { paint::clearImage(e.pixels, {1, 2, 3, 4}); }), 0);
}

// The reference walk's queues can hold the whole canvas; the fills keep only a small stack of row spans,
// and reuse the lock buffer when it has the canvas's size.
TEST(Allocations, FillsKeepOnlyTheirSpanStack) {
    ref::Engine e = blankEngine(222, 436);
    e.maskPixels = e.pixels;
    // Already four bytes per pixel, so a fill has no reason to grow it and the span stack is the
    // one allocation left to count.
    e.lockMaskPixels.assign(e.pixels.size(), 0);
    for (paint::Region op : kAllRegions) {
        // Flipping the lowest bit of red gives each fill a paint that differs from the one before,
        // for example 255, then 254, then 255 again.
        setPaint(e, {std::uint8_t(e.paintColor[0] ^ 1), 0, 0, 255});
        // A limit of one also rules out a span stack that grows by reallocating during the fill.
        EXPECT_LE(count([&] { kRegion(op, e, 111, 218); }), 1) << int(op);
    }
}
