// The row operations of the dabs, inline so that the dab loops can inline them; blend.hpp exports them.
#pragma once

#include <cfloat>
#include <cstring>

#include "game/paint/kernel/blend.hpp"
#include "game/paint/kernel/vec.hpp"

namespace varnique {

// The blend must round every step to single precision: no wider intermediates.
static_assert(FLT_EVAL_METHOD == 0, "the painting kernel needs single-precision float arithmetic");

namespace paint::detail::rows {

inline Byte lerp(Byte old, Byte target, float t) {
    const float o = float(old);
    const float v = o + (float(target) - o) * t;
    return Byte(int(v));  // 0 <= v <= 255 for t in 0..1
}

inline bool locked(const Byte* lock, std::int64_t i) {
    return lock && (vec::load32(lock + i * 4) & vec::kFirstByteMask) != vec::kFirstByteOne;
}

#if VARNIQUE_PAINT_VECTOR
using namespace vec;

// Lanes of pixels whose lock entry starts with 1.
inline u32x4 lockMask(const Byte* lock) {
    const u32x4 entries = load<u32x4>(lock);
    return reinterpret_cast<u32x4>((entries & kFirstByteMask) == kFirstByteOne);
}
inline u8x16 select(u32x4 mask, u8x16 yes, u8x16 no) {
    return reinterpret_cast<u8x16>((reinterpret_cast<u32x4>(yes) & mask) |
                                   (reinterpret_cast<u32x4>(no) & ~mask));
}

// Four pixels, one channel at a time: lanes hold that channel of each pixel, so that widening and
// narrowing are shifts and masks of the 32-bit pixel words.
struct FloatFactors {
    f32x4 paint[4];
    f32x4 t[4];
};
inline FloatFactors floatFactors(const ColorBlend& b) {
    FloatFactors f;
    for (int c = 0; c < 4; ++c) {
        const float p = float(b.paint[c]);
        f.paint[c] = f32x4{p, p, p, p};
        f.t[c] = f32x4{b.t[c], b.t[c], b.t[c], b.t[c]};
    }
    return f;
}
inline u8x16 blendFloat4(u8x16 v, const FloatFactors& f) {
    const u32x4 words = reinterpret_cast<u32x4>(v);
    u32x4 out{};
    for (int c = 0; c < 4; ++c) {
        const int shift = kLittle ? 8 * c : 24 - 8 * c;
        const f32x4 o = __builtin_convertvector(reinterpret_cast<i32x4>((words >> shift) & 0xFFu), f32x4);
        const i32x4 r = __builtin_convertvector(o + (f.paint[c] - o) * f.t[c], i32x4);
        out |= reinterpret_cast<u32x4>(r) << shift;
    }
    return reinterpret_cast<u8x16>(out);
}

// 1 to 3 pixels gathered into a vector in registers (a stack copy would stall the wide load), and back.
inline u8x16 loadPixels(const Byte* p, std::int64_t n) {
    std::uint64_t lo = 0;
    std::uint32_t hi = 0;
    if (n == 1) {
        lo = vec::load32(p);
    } else {
        std::memcpy(&lo, p, 8);
        if (n == 3) hi = vec::load32(p + 8);
    }
    if constexpr (kLittle) return reinterpret_cast<u8x16>(u64x2{lo, hi});
    const u32x4 words = {vec::load32(p), n > 1 ? vec::load32(p + 4) : 0u, hi, 0u};
    return reinterpret_cast<u8x16>(words);
}
inline void storePixels(Byte* p, std::int64_t n, u8x16 v) {
    const u32x4 words = reinterpret_cast<u32x4>(v);
    store32(p, words[0]);
    if (n > 1) store32(p + 4, words[1]);
    if (n > 2) store32(p + 8, words[2]);
}

// The last 1 to 3 pixels of a row through the same four-pixel step.
template <class Step>
inline void tail(Byte* row, std::int64_t n, const Byte* lock, Step step) {
    const u8x16 old = loadPixels(row, n);
    u8x16 out = step(old);
    if (lock) {
        const u32x4 entries = reinterpret_cast<u32x4>(loadPixels(lock, n));
        out = select(reinterpret_cast<u32x4>((entries & kFirstByteMask) == kFirstByteOne), out, old);
    }
    storePixels(row, n, out);
}

inline u8x16 blendDyadic4(u8x16 v, u16x8 a, u16x8 c) {
    const u16x8 lo = (widenLow(v) * a + c) >> 8;
    const u16x8 hi = (widenHigh(v) * a + c) >> 8;
    return narrow(lo, hi);
}
#endif

// The row operations as function objects holding their constants, so that a dab chooses one once and its
// rows keep the constants in registers.
class FloatRow {
  public:
    explicit FloatRow(const ColorBlend& b) : b_(b) {
#if VARNIQUE_PAINT_VECTOR
        f_ = floatFactors(b);
#endif
    }
    void operator()(Byte* row, std::int64_t n, const Byte* lock) const {
        std::int64_t i = 0;
#if VARNIQUE_PAINT_VECTOR
        const FloatFactors f = f_;
        for (; i + 4 <= n; i += 4) {
            const u8x16 old = load<u8x16>(row + i * 4);
            const u8x16 out = blendFloat4(old, f);
            store(row + i * 4, lock ? select(lockMask(lock + i * 4), out, old) : out);
        }
        if (i < n) {
            tail(row + i * 4, n - i, lock ? lock + i * 4 : nullptr,
                 [&](u8x16 v) { return blendFloat4(v, f); });
        }
#else
        for (; i < n; ++i) {
            if (locked(lock, i)) continue;
            Byte* p = row + i * 4;
            for (int c = 0; c < 4; ++c) p[c] = lerp(p[c], b_.paint[c], b_.t[c]);
        }
#endif
    }

  private:
    ColorBlend b_;
#if VARNIQUE_PAINT_VECTOR
    FloatFactors f_;
#endif
};

class DyadicRow {
  public:
    explicit DyadicRow(const ColorBlend& b) : b_(b) {
#if VARNIQUE_PAINT_VECTOR
        std::memcpy(&keep_, b.keep, sizeof keep_);
        std::memcpy(&add_, b.add, sizeof add_);
#endif
    }
    void operator()(Byte* row, std::int64_t n, const Byte* lock) const {
        std::int64_t i = 0;
#if VARNIQUE_PAINT_VECTOR
        const u16x8 a = keep_, c = add_;
        for (; i + 4 <= n; i += 4) {
            const u8x16 old = load<u8x16>(row + i * 4);
            const u8x16 out = blendDyadic4(old, a, c);
            store(row + i * 4, lock ? select(lockMask(lock + i * 4), out, old) : out);
        }
        if (i < n) {
            tail(row + i * 4, n - i, lock ? lock + i * 4 : nullptr,
                 [&](u8x16 v) { return blendDyadic4(v, a, c); });
        }
#else
        for (; i < n; ++i) {
            if (locked(lock, i)) continue;
            Byte* p = row + i * 4;
            for (int ch = 0; ch < 4; ++ch)
                p[ch] = Byte((p[ch] * (256 - b_.k[ch]) + b_.paint[ch] * b_.k[ch]) >> 8);
        }
#endif
    }

  private:
    ColorBlend b_;
#if VARNIQUE_PAINT_VECTOR
    u16x8 keep_, add_;
#endif
};

class FillRow {
  public:
    explicit FillRow(std::uint32_t word) : word_(word) {}
    void operator()(Byte* row, std::int64_t n, const Byte* lock) const {
        const std::uint32_t word = word_;
        std::int64_t i = 0;
        if (!lock) {
            for (; i < n; ++i) vec::store32(row + i * 4, word);
            return;
        }
#if VARNIQUE_PAINT_VECTOR
        const u8x16 paint = reinterpret_cast<u8x16>(u32x4{word, word, word, word});
        for (; i + 4 <= n; i += 4) {
            const u8x16 old = load<u8x16>(row + i * 4);
            store(row + i * 4, select(lockMask(lock + i * 4), paint, old));
        }
#endif
        for (; i < n; ++i) {
            if (!locked(lock, i)) vec::store32(row + i * 4, word);
        }
    }

  private:
    std::uint32_t word_;
};

}  // namespace paint::detail::rows

}  // namespace varnique
