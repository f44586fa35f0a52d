/*
 * Sizes, clears, copies and writes single pixels of the RGBA buffers. bufferSize is the one place
 * where the byte length is computed; usable and the byte-offset drawPoint test against it before
 * memory is touched.
 */
#include "game/paint/kernel/canvas.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "game/paint/kernel/vec.hpp"

namespace varnique::paint {

std::size_t bufferSize(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);  // below 2^62
    // A size no buffer can have: every length test against it fails.
    if (pixels > std::numeric_limits<std::size_t>::max() / 4) return std::numeric_limits<std::size_t>::max();
    return std::size_t(pixels) * 4;
}

Buffer newBuffer(int width, int height) {
    return Buffer(bufferSize(width, height), 0);
}

bool usable(const Canvas& canvas) {
    const std::size_t n = bufferSize(canvas.width, canvas.height);
    // The n > 0 test is needed because a zero-sized canvas would otherwise pass with an empty
    // span.
    return n > 0 && canvas.pixels.size() >= n;
}

static_assert(sizeof(Color) == 4);

void clearImage(std::span<Byte> pixels, Color color) {
    std::uint32_t word;
    std::memcpy(&word, &color, 4);
    // Rounds down, so one to three trailing bytes keep their old values.
    const std::size_t count = pixels.size() / 4;
    Byte* p = pixels.data();
    for (std::size_t i = 0; i < count; ++i) vec::store32(p + i * 4, word);
}

bool copyPixels(std::span<const Byte> from, std::span<Byte> to) {
    if (from.size() != to.size()) return false;
    if (!from.empty()) std::memmove(to.data(), from.data(), from.size());
    return true;
}

void drawPoint(const Canvas& canvas, Color color, std::int64_t byteOffset) {
    if (!usable(canvas) || byteOffset < 0) return;
    // Negative offsets are already gone, so the cast cannot wrap.
    if (std::uint64_t(byteOffset) + 4 > bufferSize(canvas.width, canvas.height)) return;
    std::memcpy(canvas.pixels.data() + byteOffset, &color, 4);
}

void drawPoint(const Canvas& canvas, Color color, int x, int y) {
    // x needs its own test: on a canvas 4 wide, (4, 0) would give offset 16, which is pixel (0,
    // 1).
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    drawPoint(canvas, color, (std::int64_t(y) * canvas.width + x) * 4);
}

}  // namespace varnique::paint
