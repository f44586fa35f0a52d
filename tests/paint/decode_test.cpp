/*
 * Checks how image data becomes bytes: single values through the table and the float conversion,
 * whole images in row or column order, and input that cannot be read. Column order is also held
 * against the reference engine's pattern reader.
 */
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;

TEST(Decode, TableIsTheFloatFormulaForEveryByte) {
    const auto& table = paint::decodeTable();
    int moved = 0;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(table[b], ref::decode(std::uint8_t(b))) << b;
        moved += table[b] != b;
    }
    // In single precision (b / 255) x 255 never falls below b: decoding keeps every byte.
    EXPECT_EQ(moved, 0);
}

TEST(Decode, FloatValuesTruncate) {
    struct Case {
        float value;
        int expected;
    };
    // The product with 255 is cut, not rounded: 0.999 gives 254.745 and so 254, and 0.00392 gives
    // 0.9996 and so 0. Values outside 0 to 1 are limited to the ends, and NaN must come out as 0.
    for (const Case c : {Case{1.0f, 255},
                         {0.999f, 254},
                         {0.5f, 127},
                         {0.0f, 0},
                         {1.0f / 255.0f, 1},
                         {0.00392f, 0},
                         {1.5f, 255},
                         {-0.5f, 0},
                         {NAN, 0}}) {
        EXPECT_EQ(paint::decodeValue(c.value), c.expected) << c.value;
    }
}

TEST(Decode, RowsAndColumns) {
    // 3 x 2 image, pixel (x, y) = (x, y, 7, 255)
    ref::Bytes img;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) img.insert(img.end(), {std::uint8_t(x), std::uint8_t(y), 7, 255});
    }
    EXPECT_EQ(paint::decodeRows({img, 3, 2}), img);
    const paint::Buffer cols = paint::decodeColumns({img, 3, 2});
    // Fatal on purpose, because the loop below indexes cols up to its last byte.
    ASSERT_EQ(cols.size(), img.size());
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            // Pixel (2, 1) is at (2 x 2 + 1) x 4 = 20, the last of the six.
            const std::size_t o = (std::size_t(x) * 2 + y) * 4;  // (x x height + y) x 4
            EXPECT_EQ(cols[o], x);
            EXPECT_EQ(cols[o + 1], y);
        }
    }
    ref::Engine r;
    r.readCustomPattern(img, 3, 2);
    EXPECT_EQ(cols, r.patternBrushBytes);
    const paint::DecodedPattern p = paint::readCustomPattern({img, 3, 2});
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
}

TEST(Decode, ImagesThatCannotBeReadDecodeToNothing) {
    // 20 bytes, where a 3 x 2 image needs 24. A refused image also reports width 0 instead of the
    // width asked for.
    const ref::Bytes img(20, 1);
    EXPECT_TRUE(paint::decodeRows({img, 3, 2}).empty());
    EXPECT_TRUE(paint::decodeColumns({img, 0, 2}).empty());
    EXPECT_TRUE(paint::decodeRows({{}, 0, 0}).empty());
    const paint::DecodedBrush b = paint::readCustomBrush({img, 3, 2}, 10, 10);
    EXPECT_TRUE(b.bytes.empty());
    EXPECT_EQ(b.width, 0);
    const paint::DecodedPattern p = paint::readCustomPattern({img, -1, 2});
    EXPECT_TRUE(p.bytes.empty());
    EXPECT_EQ(p.width, 0);
}
