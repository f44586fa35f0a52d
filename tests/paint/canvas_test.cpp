/*
 * Checks the basic canvas operations: buffer sizing, clearing, copying whole buffers and writing
 * single points. Buffers are compared in full where possible, so a write that strays outside its
 * target shows up as well as a missing one. The undo case chains the operations in the order
 * paint, snapshot, clear, restore.
 */
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;

TEST(Canvas, BufferSizes) {
    EXPECT_EQ(paint::bufferSize(222, 436), 387168u);
    // A side of zero or below gives size 0, so a negative side never turns into a huge unsigned
    // count.
    EXPECT_EQ(paint::bufferSize(0, 5), 0u);
    EXPECT_EQ(paint::bufferSize(-3, 5), 0u);
    const paint::Buffer b = paint::newBuffer(3, 2);
    EXPECT_EQ(b, paint::Buffer(24, 0));
}

TEST(Canvas, ClearWritesTheColourIntoEveryPixel) {
    paint::Buffer b(5 * 4 + 3, 9);  // the incomplete last entry stays
    paint::clearImage(b, {1, 2, 3, 4});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b[i], i % 4 + 1);
    EXPECT_EQ(b[20], 9);
}

TEST(Canvas, UndoSnapshotClearAndRestore) {
    ref::Engine e = blankEngine(10, 10);
    e.brushSize = 3;
    kCircle(e, 5, 5);
    const ref::Bytes painted = e.pixels;
    // The snapshot buffer needs the length of the pixels beforehand, because the copy refuses
    // unequal lengths instead of resizing.
    paint::Buffer undo(e.pixels.size());
    ASSERT_TRUE(paint::copyPixels(e.pixels, undo));  // the snapshot taken by a clear
    paint::clearImage(e.pixels, {255, 255, 255, 255});
    EXPECT_EQ(e.pixels, blankEngine(10, 10).pixels);
    ASSERT_TRUE(paint::copyPixels(undo, e.pixels));
    EXPECT_EQ(e.pixels, painted);
    ASSERT_TRUE(paint::copyPixels(undo, e.pixels));  // the snapshot is not used up
    EXPECT_EQ(e.pixels, painted);
    EXPECT_EQ(undo, painted);
}

TEST(Canvas, CopyNeedsEqualLengths) {
    paint::Buffer a(16, 1), b(12, 2), none;
    EXPECT_FALSE(paint::copyPixels(a, b));
    EXPECT_EQ(b, paint::Buffer(12, 2));
    EXPECT_FALSE(paint::copyPixels(a, none));
    EXPECT_TRUE(paint::copyPixels(none, none));
}

TEST(Canvas, DrawPointWritesFourBytesInsideTheCanvas) {
    ref::Engine e = blankEngine(4, 3);
    const paint::Color c{1, 2, 3, 4};
    paint::drawPoint(canvasOf(e), c, 3, 2);
    EXPECT_EQ(at(e, 3, 2), (Px{1, 2, 3, 4}));
    paint::drawPoint(canvasOf(e), c, std::int64_t{4});
    EXPECT_EQ(at(e, 1, 0), (Px{1, 2, 3, 4}));
    const ref::Bytes before = e.pixels;
    for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) paint::drawPoint(canvasOf(e), c, x, y);
    // The canvas holds 4 x 3 x 4 = 48 bytes, so 44 is the last offset with room for a pixel.
    // Offset 45 would run one byte past the end and 48 starts beyond it.
    for (std::int64_t o : {std::int64_t{45}, std::int64_t{48}, std::int64_t{-1}}) {
        paint::drawPoint(canvasOf(e), c, o);
    }
    EXPECT_EQ(e.pixels, before);
    paint::drawPoint(canvasOf(e), {9, 8, 7, 6}, std::int64_t{6});  // any offset: bytes 6 to 9
    EXPECT_EQ(at(e, 1, 0), (Px{1, 2, 9, 8}));
    EXPECT_EQ(at(e, 2, 0), (Px{7, 6, 255, 255}));
    paint::drawPoint(canvasOf(e), {9, 8, 7, 6}, std::int64_t{44});  // the last four bytes
    EXPECT_EQ(at(e, 3, 2), (Px{9, 8, 7, 6}));
}
