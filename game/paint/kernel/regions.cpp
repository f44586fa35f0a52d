#include "game/paint/kernel/regions.hpp"

#include <algorithm>
#include <cstring>

#include "game/paint/kernel/vec.hpp"

// The reference walk is a breadth-first search from the seed. Its result depends only on which pixels it
// reaches: a pixel that does not match is never painted or marked, so the tested bytes of unreached pixels
// never change during the walk, and the reached set is the seed's 4-connected region of matching pixels,
// the seed included once a neighbour reaches it back. A span fill reaches the same set, row runs at a time.

namespace varnique::paint {

namespace {

using vec::kFirstByteMask;
using vec::kFirstByteOne;
using vec::load32;
using vec::store32;

bool isMask(Region op) {
    return op == Region::FloodFillMaskOnly || op == Region::FloodFillMaskOnlyWithThreshold ||
           op == Region::LockAreaFillMaskOnly || op == Region::LockAreaFillWithThresholdMaskOnly;
}
bool paints(Region op) {
    return op == Region::FloodFill || op == Region::FloodFillWithTreshold ||
           op == Region::FloodFillMaskOnly || op == Region::FloodFillMaskOnlyWithThreshold;
}

// Per channel, a byte matches when it lies in one of two closed intervals [lo, lo + len].
struct Rule {
    Byte lo1[4], len1[4], lo2[4], len2[4];
    Byte ok[4][256];

    bool matches(const Byte* p) const { return ok[0][p[0]] & ok[1][p[1]] & ok[2][p[2]] & ok[3][p[3]]; }
};

void interval(int centre, int tolerance, Byte& lo, Byte& len) {
    const int a = std::max(0, centre - tolerance), b = std::min(255, centre + tolerance);
    lo = Byte(a);
    len = Byte(b - a);
}

Rule makeRule(Region op, const Byte* seed, Color paintColor, Byte threshold) {
    Byte paint[4];
    std::memcpy(paint, &paintColor, 4);
    int t1 = 0, t2 = -1;  // tolerance of the seed interval, of the paint interval (-1: none)
    switch (op) {
        case Region::FloodFill:
        case Region::FloodFillMaskOnly:
            break;
        case Region::FloodFillWithTreshold:
        case Region::FloodFillMaskOnlyWithThreshold:
        case Region::LockAreaFillWithThresholdMaskOnly:
            t1 = threshold;
            break;
        case Region::LockAreaFill:
        case Region::LockAreaFillMaskOnly:
            t2 = 0;
            break;
        case Region::LockMaskFillWithThreshold:
            t1 = t2 = threshold;
            break;
    }
    Rule r;
    for (int k = 0; k < 4; ++k) {
        interval(seed[k], t1, r.lo1[k], r.len1[k]);
        if (t2 < 0) {
            r.lo2[k] = r.lo1[k];
            r.len2[k] = r.len1[k];
        } else {
            interval(paint[k], t2, r.lo2[k], r.len2[k]);
        }
        for (int v = 0; v < 256; ++v) {
            r.ok[k][v] = Byte((v - r.lo1[k] >= 0 && v - r.lo1[k] <= r.len1[k]) ||
                              (v - r.lo2[k] >= 0 && v - r.lo2[k] <= r.len2[k]));
        }
    }
    return r;
}

struct Span {
    std::int32_t y, x1, x2, dy;
};

// Inside: the tested pixel matches (the seed colour by a 32-bit compare when Exact, the rule otherwise)
// and, when Visited, its lock entry is still 0.
template <bool Exact, bool Visited>
class Walker {
  public:
    Walker(const Byte* tested, Byte* paintTo, std::uint32_t paintWord, Byte* lock, std::int64_t width,
           std::int64_t height, std::uint32_t seedWord, const Rule& rule)
        : tested_(tested),
          paintTo_(paintTo),
          paintWord_(paintWord),
          lock_(lock),
          width_(width),
          height_(height),
          seedWord_(seedWord),
          rule_(rule) {
#if VARNIQUE_PAINT_VECTOR
        for (int l = 0; l < 16; ++l) {
            lo1_[l] = rule.lo1[l & 3];
            len1_[l] = rule.len1[l & 3];
            lo2_[l] = rule.lo2[l & 3];
            len2_[l] = rule.len2[l & 3];
        }
#endif
    }

    bool inside(std::int64_t i) const {
        if constexpr (Visited) {
            if (load32(lock_ + i * 4) & kFirstByteMask) return false;
        }
        if constexpr (Exact) {
            return load32(tested_ + i * 4) == seedWord_;
        } else {
            return rule_.matches(tested_ + i * 4);
        }
    }

    std::int64_t fill(std::int64_t sx, std::int64_t sy) {
        std::vector<Span> stack;
        stack.reserve(64);
        stack.push_back({std::int32_t(sy), std::int32_t(sx), std::int32_t(sx), 1});
        stack.push_back({std::int32_t(sy - 1), std::int32_t(sx), std::int32_t(sx), -1});
        while (!stack.empty()) {
            const Span s = stack.back();
            stack.pop_back();
            if (s.y < 0 || s.y >= height_) continue;
            const std::int64_t row = std::int64_t(s.y) * width_;
            std::int64_t x1 = s.x1, x2 = s.x2, x = x1;
            if (inside(row + x)) {
                const std::int64_t left = runLeft(row + x - 1, row) - row;
                set(row + left, row + x);
                x = left;
                if (x < x1) push(stack, s.y - s.dy, x, x1 - 1, -s.dy);
            }
            while (x1 <= x2) {
                const std::int64_t end = runRight(row + x1, row + width_) - row;
                set(row + x1, row + end);
                x1 = end;
                if (x1 > x) push(stack, s.y + s.dy, x, x1 - 1, s.dy);
                if (x1 - 1 > x2) push(stack, s.y - s.dy, x2 + 1, x1 - 1, -s.dy);
                ++x1;
                if (x1 < x2) x1 = skipRight(row + x1, row + x2) - row;
                x = x1;
            }
        }
        return reached_;
    }

  private:
    static void push(std::vector<Span>& stack, std::int64_t y, std::int64_t x1, std::int64_t x2,
                     std::int64_t dy) {
        stack.push_back({std::int32_t(y), std::int32_t(x1), std::int32_t(x2), std::int32_t(dy)});
    }

    void set(std::int64_t i, std::int64_t end) {
        reached_ += end - i;
        // Locals: byte stores could alias the members and would keep the loops from vectorising.
        if (Byte* const paint = paintTo_) fillWords(paint + i * 4, end - i, paintWord_);
        if (Byte* const lock = lock_) fillWords(lock + i * 4, end - i, kFirstByteOne);
    }

    static void fillWords(Byte* p, std::int64_t n, std::uint32_t word) {
        for (std::int64_t k = 0; k < n; ++k) store32(p + k * 4, word);
    }

#if VARNIQUE_PAINT_VECTOR
    // Lanes of the four pixels from i that are inside.
    vec::u32x4 inside4(std::int64_t i) const {
        using namespace vec;
        u32x4 m;
        if constexpr (Exact) {
            const u32x4 seed = {seedWord_, seedWord_, seedWord_, seedWord_};
            m = reinterpret_cast<u32x4>(load<u32x4>(tested_ + i * 4) == seed);
        } else {
            const u8x16 v = load<u8x16>(tested_ + i * 4);
            const u8x16 ok = reinterpret_cast<u8x16>(reinterpret_cast<u8x16>(v - lo1_) <= len1_) |
                             reinterpret_cast<u8x16>(reinterpret_cast<u8x16>(v - lo2_) <= len2_);
            m = reinterpret_cast<u32x4>(reinterpret_cast<u32x4>(ok) == ~u32x4{});
        }
        if constexpr (Visited) {
            const u32x4 entries = load<u32x4>(lock_ + i * 4);
            m &= reinterpret_cast<u32x4>((entries & kFirstByteMask) == 0);
        }
        return m;
    }
#endif

    // The first index in [i, end) that is not inside, or end.
    std::int64_t runRight(std::int64_t i, std::int64_t end) const {
#if VARNIQUE_PAINT_VECTOR
        for (; i + 4 <= end; i += 4) {
            const vec::u32x4 m = inside4(i);
            if (!vec::all(m)) {
                for (int l = 0;; ++l) {
                    if (!m[l]) return i + l;
                }
            }
        }
#endif
        while (i < end && inside(i)) ++i;
        return i;
    }

    // Going down from i (not below begin) while inside: the lowest index of that run, i + 1 if i is not
    // inside.
    std::int64_t runLeft(std::int64_t i, std::int64_t begin) const {
#if VARNIQUE_PAINT_VECTOR
        for (; i - 3 >= begin; i -= 4) {
            const vec::u32x4 m = inside4(i - 3);
            if (!vec::all(m)) {
                for (int l = 3;; --l) {
                    if (!m[l]) return i - 3 + l + 1;
                }
            }
        }
#endif
        while (i >= begin && inside(i)) --i;
        return i + 1;
    }

    // The first index in [i, end) that is inside, or end.
    std::int64_t skipRight(std::int64_t i, std::int64_t end) const {
#if VARNIQUE_PAINT_VECTOR
        for (; i + 4 <= end; i += 4) {
            const vec::u32x4 m = inside4(i);
            if (!vec::none(m)) {
                for (int l = 0;; ++l) {
                    if (m[l]) return i + l;
                }
            }
        }
#endif
        while (i < end && !inside(i)) ++i;
        return i;
    }

    const Byte* tested_;
    Byte* paintTo_;
    std::uint32_t paintWord_;
    Byte* lock_;
    std::int64_t width_, height_;
    std::uint32_t seedWord_;
    const Rule& rule_;
    std::int64_t reached_ = 0;
#if VARNIQUE_PAINT_VECTOR
    vec::u8x16 lo1_, len1_, lo2_, len2_;
#endif
};

template <bool Exact, bool Visited>
std::int64_t walk(const Byte* tested, Byte* paintTo, std::uint32_t paintWord, Byte* lock, std::int64_t width,
                  std::int64_t height, std::int64_t x, std::int64_t y, const Rule& rule) {
    Walker<Exact, Visited> w(tested, paintTo, paintWord, lock, width, height,
                             load32(tested + (y * width + x) * 4), rule);
    // The seed counts only once a neighbour reaches it back.
    const std::int64_t i = y * width + x;
    const bool linked = (y > 0 && w.inside(i - width)) || (x + 1 < width && w.inside(i + 1)) ||
                        (x > 0 && w.inside(i - 1)) || (y + 1 < height && w.inside(i + width));
    if (!linked) return 0;
    return w.fill(x, y);
}

bool opaqueBlack(const Byte* s) {
    return s[3] != 0 && s[0] == 0 && s[1] == 0 && s[2] == 0;
}

bool refused(Region op, const Byte* s, Color paint, bool canDrawOnBlack) {
    const bool isPaint = std::memcmp(s, &paint, 4) == 0;
    switch (op) {
        case Region::FloodFill:
        case Region::FloodFillWithTreshold:
            return (opaqueBlack(s) && !canDrawOnBlack) || isPaint;
        case Region::FloodFillMaskOnly:
            return s[3] == 0 && !canDrawOnBlack;
        case Region::FloodFillMaskOnlyWithThreshold:
            return (s[3] != 0 && !canDrawOnBlack) || isPaint;
        case Region::LockAreaFill:
        case Region::LockAreaFillMaskOnly:
        case Region::LockMaskFillWithThreshold:
        case Region::LockAreaFillWithThresholdMaskOnly:
            return opaqueBlack(s) && !canDrawOnBlack;
    }
    return true;
}

}  // namespace

Region fillVariant(bool useThreshold, bool useMaskLayerOnly) {
    if (useThreshold)
        return useMaskLayerOnly ? Region::FloodFillMaskOnlyWithThreshold : Region::FloodFillWithTreshold;
    return useMaskLayerOnly ? Region::FloodFillMaskOnly : Region::FloodFill;
}

Region lockVariant(bool useThreshold, bool useMaskLayerOnly) {
    if (useThreshold) {
        return useMaskLayerOnly ? Region::LockAreaFillWithThresholdMaskOnly
                                : Region::LockMaskFillWithThreshold;
    }
    return useMaskLayerOnly ? Region::LockAreaFillMaskOnly : Region::LockAreaFill;
}

std::int64_t runRegion(Region op, const RegionBuffers& buffers, const RegionSettings& settings, int x,
                       int y) {
    const Canvas& canvas = buffers.canvas;
    if (!usable(canvas) || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return 0;
    const std::size_t size = bufferSize(canvas.width, canvas.height);
    const bool mask = isMask(op);
    if (mask && buffers.maskPixels.size() < size) return 0;
    const Byte* tested = mask ? buffers.maskPixels.data() : canvas.pixels.data();
    const std::int64_t w = canvas.width, h = canvas.height;
    Byte seed[4];
    std::memcpy(seed, tested + (std::int64_t(y) * w + x) * 4, 4);
    if (refused(op, seed, settings.paintColor, settings.canDrawOnBlack)) return 0;

    Byte* lock = nullptr;
    if (op != Region::FloodFill) {
        buffers.lockMaskPixels.assign(size, 0);
        lock = buffers.lockMaskPixels.data();
    }
    Byte* paintTo = paints(op) ? canvas.pixels.data() : nullptr;
    std::uint32_t paintWord;
    std::memcpy(&paintWord, &settings.paintColor, 4);
    const Rule rule = makeRule(op, seed, settings.paintColor, settings.paintThreshold);

    if (op == Region::FloodFill) {
        // The seed is not the paint colour, so a painted pixel never matches again.
        return walk<true, false>(tested, paintTo, paintWord, nullptr, w, h, x, y, rule);
    }
    if (op == Region::FloodFillWithTreshold &&
        !rule.matches(reinterpret_cast<const Byte*>(&settings.paintColor))) {
        // Painted pixels fail the rule: the marks need not be read.
        return walk<false, false>(tested, paintTo, paintWord, lock, w, h, x, y, rule);
    }
    if (op == Region::FloodFillMaskOnly) {
        return walk<true, true>(tested, paintTo, paintWord, lock, w, h, x, y, rule);
    }
    return walk<false, true>(tested, paintTo, paintWord, lock, w, h, x, y, rule);
}

}  // namespace varnique::paint
