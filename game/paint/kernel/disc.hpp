// The circle brush's disc as row spans: offsets (dx, dy) with dx, dy in -r..r-1 and dx^2 + dy^2 < r^2.
// Row dy (|dy| < r) spans dx = -m..m for the largest m with m^2 < r^2 - dy^2 (m <= r - 1 keeps dx >= -r).
#pragma once

#include <cmath>
#include <cstdint>

namespace varnique::paint::detail {

class Disc {
  public:
    explicit Disc(std::int64_t radius) : r_(radius > 0 ? radius : 0) {
        tabled_ = r_ <= kTable;
        if (!tabled_) return;
        // From the outermost row inwards m only grows: r - 1 steps in all.
        std::int64_t m = 0;
        for (std::int64_t ady = r_ - 1; ady >= 0; --ady) {
            const std::int64_t limit = r_ * r_ - ady * ady;
            while ((m + 1) * (m + 1) < limit) ++m;
            half_[ady] = std::int32_t(m);
        }
    }

    std::int64_t radius() const { return r_; }

    // Half width of row dy, for -r < dy < r.
    std::int64_t half(std::int64_t dy) const {
        const std::int64_t ady = dy < 0 ? -dy : dy;
        if (tabled_) return half_[ady];
        return floorSqrt(r_ * r_ - ady * ady - 1);
    }

  private:
    static constexpr std::int64_t kTable = 1024;

    static std::int64_t floorSqrt(std::int64_t v) {
        std::int64_t m = std::int64_t(std::sqrt(double(v)));
        while (m > 0 && m * m > v) --m;
        while ((m + 1) * (m + 1) <= v) ++m;
        return m;
    }

    std::int64_t r_;
    bool tabled_ = false;
    std::int32_t half_[kTable];
};

}  // namespace varnique::paint::detail
