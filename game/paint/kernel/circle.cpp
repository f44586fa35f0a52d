/*
 * Paints round dabs, either in one colour or from a repeating pattern. The constructors check the
 * canvas, lock, brush size and pattern once and store the verdict in active_; at() then returns 0
 * without touching memory when it is false. Otherwise forEachSpan clips the disc to the canvas and
 * hands over one run of pixels at a time. The dabs keep views and a raw lock pointer, so those
 * buffers must stay in place while a dab is in use.
 */
#include <cstring>

#include "game/paint/kernel/dab.hpp"
#include "game/paint/kernel/vec.hpp"

namespace varnique::paint {

namespace detail {

// Three outcomes: no lock wanted gives null entries and usable true, a short lock buffer gives
// usable false, and otherwise the entries are returned. Callers must test usable, because null
// entries alone mean paint everywhere.
LockView lockView(const Canvas& canvas, const Lock& lock) {
    if (!lock.useLockArea) return {};
    if (lock.lockMaskPixels.size() < bufferSize(canvas.width, canvas.height)) return {nullptr, false};
    return {lock.lockMaskPixels.data(), true};
}

CircleDab::CircleDab(const Canvas& canvas, const BrushSettings& brush, const Lock& lock)
    : canvas_(canvas), disc_(brush.brushSize), lock_(lockView(canvas, lock)) {
    active_ = usable(canvas) && lock_.usable && brush.brushSize > 0;
    additive_ = brush.useAdditiveColors;
    // Prepared just for additive brushes; at() does not read blend_ in the other case.
    if (additive_) blend_ = circleBlend(brush.paintColor, brush.brushAlphaStrength);
    std::memcpy(&word_, &brush.paintColor, 4);
}

std::int64_t CircleDab::at(int x, int y) const {
    if (!active_) return 0;
    // The row kind is picked once per dab, so the loop over pixels has no mode test.
    if (!additive_) return stamp(x, y, rows::FillRow(word_));
    if (blend_.dyadic) return stamp(x, y, rows::DyadicRow(blend_));
    return stamp(x, y, rows::FloatRow(blend_));
}

// Locals, not members, inside the row loop: the byte stores could alias the members.
template <class Row>
std::int64_t CircleDab::stamp(int x, int y, const Row row) const {
    Byte* const pixels = canvas_.pixels.data();
    const std::int64_t w = canvas_.width;
    const Byte* const lock = lock_.entries;
    if (lock) {
        return forEachSpan(disc_, w, canvas_.height, x, y,
                           [&](std::int64_t py, std::int64_t xa, std::int64_t n) {
                               // Lock entries are 4 bytes per pixel like the canvas, so one pixel
                               // index serves both buffers.
                               const std::int64_t first = py * w + xa;
                               row(pixels + first * 4, n, lock + first * 4);
                           });
    }
    return forEachSpan(disc_, w, canvas_.height, x, y, [&](std::int64_t py, std::int64_t xa, std::int64_t n) {
        row(pixels + (py * w + xa) * 4, n, nullptr);
    });
}

PatternDab::PatternDab(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern,
                       const Lock& lock)
    : canvas_(canvas), disc_(brush.brushSize), lock_(lockView(canvas, lock)) {
    // The offset is taken modulo the buffer's length; whole pixels keep every read inside it.
    const bool decoded = pattern.width > 0 && pattern.bytes.size() >= 4 && pattern.bytes.size() % 4 == 0;
    active_ = usable(canvas) && lock_.usable && brush.brushSize > 0 && decoded;
    paints_ = !brush.useAdditiveColors;
    bytes_ = pattern.bytes;
    width_ = pattern.width;
}

std::int64_t PatternDab::at(int x, int y) const {
    if (!active_) return 0;
    const std::int64_t w = canvas_.width;
    Byte* pixels = canvas_.pixels.data();
    const Byte* pattern = bytes_.data();
    // ((py mod W) + (px mod W) x W) x 4 modulo the length is 4 x (that index modulo the pixel count).
    const std::uint64_t count = bytes_.size() / 4;
    const std::uint64_t pw = std::uint64_t(width_);
    // For example, a pattern 8 wide with 64 pixels passes as 8 <= 64 / 8, and its largest index is
    // 7 + 7 * 8 = 63. Dividing instead of multiplying avoids overflow in pw * pw.
    const bool square = pw <= count / pw;  // every index below W x W < count: no modulo needed
    return forEachSpan(disc_, w, canvas_.height, x, y, [&](std::int64_t py, std::int64_t xa, std::int64_t n) {
        // A brush with additive colours writes nothing here, yet forEachSpan still counts the
        // covered pixels.
        if (!paints_) return;
        const std::int64_t first = py * w + xa;
        const Byte* lock = lock_.entries ? lock_.entries + first * 4 : nullptr;
        Byte* row = pixels + first * 4;
        const std::uint64_t ym = std::uint64_t(py) % pw;
        std::uint64_t xm = std::uint64_t(xa) % pw;
        for (std::int64_t i = 0; i < n; ++i) {
            if (!lock || (vec::load32(lock + i * 4) & vec::kFirstByteMask) == vec::kFirstByteOne) {
                // Example for the general case: pw = 3 and count = 6 with xm = ym = 2 give 2 + 2 *
                // 3 = 8, which wraps to index 2.
                const std::uint64_t index =
                    square ? ym + xm * pw : (ym % count + (xm % count) * (pw % count) % count) % count;
                std::memcpy(row + i * 4, pattern + index * 4, 4);
            }
            // Steps the column remainder along with i, including over locked pixels, so the
            // pattern stays aligned to the canvas without a division per pixel.
            if (++xm == pw) xm = 0;
        }
    });
}

}  // namespace detail

std::int64_t drawCircle(const Canvas& canvas, const BrushSettings& brush, const Lock& lock, int x, int y) {
    return detail::CircleDab(canvas, brush, lock).at(x, y);
}

std::int64_t drawPatternCircle(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern,
                               const Lock& lock, int x, int y) {
    return detail::PatternDab(canvas, brush, pattern, lock).at(x, y);
}

}  // namespace varnique::paint
