// The painting kernel's pixel buffers: width x height x 4 bytes, pixel (x, y) at (y * width + x) * 4,
// bytes R, G, B, A. The kernel never owns a buffer; its callers pass views of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varnique::paint {

using Byte = std::uint8_t;
using Buffer = std::vector<Byte>;

struct Color {
    Byte r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color, Color) = default;
};

// A borrowed canvas. It is usable when both sides are positive and `pixels` holds at least
// width * height * 4 bytes; the operations do nothing on a canvas that is not.
struct Canvas {
    std::span<Byte> pixels;
    int width = 0;
    int height = 0;
};

// Bytes of a width x height buffer, 0 when a side is not positive (the largest size_t when it would not
// fit in one).
std::size_t bufferSize(int width, int height);
// A new zeroed buffer of that size.
Buffer newBuffer(int width, int height);
[[nodiscard]] bool usable(const Canvas& canvas);

// Every complete 4-byte entry := color.
void clearImage(std::span<Byte> pixels, Color color);
// Copies `from` into `to` when both have the same length (the undo snapshot, undo, clearing image,
// texture upload); returns whether it copied.
bool copyPixels(std::span<const Byte> from, std::span<Byte> to);

// The four bytes from a byte offset := color; an offset whose four bytes are not all in the canvas's
// width x height x 4 bytes is skipped.
void drawPoint(const Canvas& canvas, Color color, std::int64_t byteOffset);
void drawPoint(const Canvas& canvas, Color color, int x, int y);

}  // namespace varnique::paint
