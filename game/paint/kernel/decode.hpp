// Decoding textures into byte buffers: each channel read as a float in 0..1 (byte / 255) and stored
// as the integer part of value x 255, in 32-bit float arithmetic.
#pragma once

#include <array>

#include "game/paint/kernel/canvas.hpp"

namespace varnique::paint {

// Raw RGBA8 texture data, rows from y = 0, at least width * height * 4 bytes.
struct Image {
    std::span<const Byte> rgba;
    int width = 0;
    int height = 0;
};

// decodeTable()[b] is the decoded value of raw byte b. (In IEEE single precision it is b itself for
// every byte; the tests hold the table to the float formula.)
const std::array<Byte, 256>& decodeTable();
// A channel read as a float: the integer part of value x 255, values outside 0..1 limited to it.
Byte decodeValue(float value);

// Row by row (y from 0, x inside): the clearing image, the mask image, a custom brush. An image whose
// data is too short decodes to an empty buffer.
Buffer decodeRows(const Image& image);
// Column by column: pattern pixel (x, y) at (x * height + y) * 4.
Buffer decodeColumns(const Image& image);

// A custom brush as the stamp uses it: its decoded bytes (row by row), size, half width (truncated) and
// placement limits on a canvas of texWidth x texHeight.
struct CustomBrush {
    std::span<const Byte> bytes;
    int width = 0;
    int height = 0;
    int widthHalf = 0;
    int texWidthMinusWidth = 0;
    int texHeightMinusHeight = 0;
};
struct DecodedBrush {
    Buffer bytes;
    int width = 0;
    int height = 0;
    int widthHalf = 0;
    int texWidthMinusWidth = 0;
    int texHeightMinusHeight = 0;
    CustomBrush view() const {
        return {bytes, width, height, widthHalf, texWidthMinusWidth, texHeightMinusHeight};
    }
};
DecodedBrush readCustomBrush(const Image& brush, int texWidth, int texHeight);

// A pattern as the pattern dab uses it: decoded column by column.
struct Pattern {
    std::span<const Byte> bytes;
    int width = 0;
    int height = 0;
};
struct DecodedPattern {
    Buffer bytes;
    int width = 0;
    int height = 0;
    Pattern view() const { return {bytes, width, height}; }
};
DecodedPattern readCustomPattern(const Image& pattern);

}  // namespace varnique::paint
