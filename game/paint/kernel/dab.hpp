// Circle and pattern dabs prepared once (disc spans, blend factors, lock view) and stamped at many
// positions: a single dab and every stamp of a line share this code.
#pragma once

#include <algorithm>

#include "game/paint/kernel/blend_rows.hpp"
#include "game/paint/kernel/disc.hpp"
#include "game/paint/kernel/stamps.hpp"

namespace varnique::paint::detail {

// The rows of the disc centred at (x, y), clipped to a width x height canvas: op(py, xa, n) for the n
// pixels from (xa, py). Returns the number of pixels.
template <class Op>
std::int64_t forEachSpan(const Disc& disc, std::int64_t width, std::int64_t height, std::int64_t x,
                         std::int64_t y, Op&& op) {
    const std::int64_t r = disc.radius();
    if (r <= 0) return 0;
    const std::int64_t dyLo = std::max(1 - r, -y), dyHi = std::min(r - 1, height - 1 - y);
    std::int64_t count = 0;
    for (std::int64_t dy = dyLo; dy <= dyHi; ++dy) {
        const std::int64_t m = disc.half(dy);
        const std::int64_t xa = std::max(x - m, std::int64_t{0}), xb = std::min(x + m, width - 1);
        if (xa > xb) continue;
        op(y + dy, xa, xb - xa + 1);
        count += xb - xa + 1;
    }
    return count;
}

// The lock entries when the lock applies, null when it does not; `usable` is false when the lock applies
// but its buffer is too short, so that no pixel may be painted.
struct LockView {
    const Byte* entries = nullptr;
    bool usable = true;
};
LockView lockView(const Canvas& canvas, const Lock& lock);

class CircleDab {
  public:
    CircleDab(const Canvas& canvas, const BrushSettings& brush, const Lock& lock);
    std::int64_t at(int x, int y) const;

  private:
    template <class Row>
    std::int64_t stamp(int x, int y, const Row row) const;

    Canvas canvas_;
    bool active_ = false;
    Disc disc_;
    LockView lock_;
    bool additive_ = false;
    ColorBlend blend_;
    std::uint32_t word_ = 0;
};

class PatternDab {
  public:
    PatternDab(const Canvas& canvas, const BrushSettings& brush, const Pattern& pattern, const Lock& lock);
    std::int64_t at(int x, int y) const;

  private:
    Canvas canvas_;
    bool active_ = false;
    bool paints_ = false;
    Disc disc_;
    LockView lock_;
    std::span<const Byte> bytes_;
    std::int64_t width_ = 0;
};

}  // namespace varnique::paint::detail
