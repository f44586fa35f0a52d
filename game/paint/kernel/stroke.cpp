/*
 * Stamps round dabs, singly or along a line, blending the paint over a saved picture and writing
 * the result to the canvas. A dab object is prepared once from the canvas, base, brush and lock;
 * each stamp then cuts the disc into row spans and blends every span from base into the canvas.
 * Canvas bytes are never blend input, so stamping a pixel twice gives the same result as once.
 * That holds only while base is a separate buffer left unchanged for the whole stroke.
 */
#include "game/paint/kernel/stroke.hpp"

#include <cstring>

#include "game/paint/kernel/blend_rows.hpp"
#include "game/paint/kernel/dab.hpp"
#include "game/paint/kernel/line_walk.hpp"

namespace varnique::paint {

namespace {

using detail::ColorBlend;

// Replace writes the paint colour whole, Dyadic blends with integer weights out of 256, Float uses
// lerp factors. The kind is a template argument of the row loops, so they do not branch on it per
// pixel.
enum class Paint { Replace, Dyadic, Float };

// One dab prepared once and stamped at many positions, as the circle dab is.
class OverDab {
  public:
    // Only a raw pointer to base is kept, so that buffer must outlive the object.
    OverDab(const Canvas& canvas, std::span<const Byte> base, const BrushSettings& brush, const Lock& lock)
        : canvas_(canvas), base_(base.data()), disc_(brush.brushSize), lock_(detail::lockView(canvas, lock)) {
        // The usable test comes first so that the buffer size is computed only for a canvas that
        // passed it.
        active_ = usable(canvas) && lock_.usable && brush.brushSize > 0 &&
                  base.size() >= bufferSize(canvas.width, canvas.height);
        if (brush.useAdditiveColors) {
            blend_ = detail::circleBlend(brush.paintColor, brush.brushAlphaStrength);
            kind_ = blend_.dyadic ? Paint::Dyadic : Paint::Float;
        }
        std::memcpy(&word_, &brush.paintColor, 4);
#if VARNIQUE_PAINT_VECTOR
        // Must follow the setting of blend_ above, from which these factors are derived.
        f_ = detail::rows::floatFactors(blend_);
        std::memcpy(&keep_, blend_.keep, sizeof keep_);
        std::memcpy(&add_, blend_.add, sizeof add_);
#endif
    }

    std::int64_t at(int x, int y) const {
        if (!active_) return 0;
        switch (kind_) {
            case Paint::Replace:
                return stamp<Paint::Replace>(x, y);
            case Paint::Dyadic:
                return stamp<Paint::Dyadic>(x, y);
            case Paint::Float:
                return stamp<Paint::Float>(x, y);
        }
        return 0;
    }

  private:
    template <Paint kind>
    std::int64_t stamp(int x, int y) const {
        Byte* const pixels = canvas_.pixels.data();
        const Byte* const base = base_;
        const std::int64_t w = canvas_.width;
        const Byte* const lock = lock_.entries;
        return detail::forEachSpan(
            disc_, w, canvas_.height, x, y, [&](std::int64_t py, std::int64_t xa, std::int64_t n) {
                // Canvas, base and lock entries share one layout of 4 bytes per pixel, so one
                // offset serves all three: w = 100, py = 2, xa = 5 gives 820.
                const std::int64_t first = (py * w + xa) * 4;
                row<kind>(pixels + first, base + first, n, lock ? lock + first : nullptr);
            });
    }

    // Pixels [0, n): dst := the blend of src, where the lock allows.
    template <Paint kind>
    void row(Byte* dst, const Byte* src, std::int64_t n, const Byte* lock) const {
        std::int64_t i = 0;
#if VARNIQUE_PAINT_VECTOR
        using namespace vec;
        const detail::rows::FloatFactors f = f_;
        const u16x8 a = keep_, c = add_;
        const u8x16 solid = reinterpret_cast<u8x16>(u32x4{word_, word_, word_, word_});
        auto paint4 = [&](u8x16 old) {
            if constexpr (kind == Paint::Replace) {
                return solid;
            } else if constexpr (kind == Paint::Dyadic) {
                return detail::rows::blendDyadic4(old, a, c);
            } else {
                return detail::rows::blendFloat4(old, f);
            }
        };
        for (; i + 4 <= n; i += 4) {
            const u8x16 out = paint4(load<u8x16>(src + i * 4));
            // Pixels the lock refuses keep the canvas's current bytes; taking them from base would
            // undo earlier changes there.
            store(dst + i * 4, lock ? detail::rows::select(detail::rows::lockMask(lock + i * 4), out,
                                                           load<u8x16>(dst + i * 4))
                                    : out);
        }
        // One to three pixels remain, such as k = 2 for n = 10; a full 16-byte load or store could
        // run past the span.
        if (i < n) {
            const std::int64_t k = n - i;
            u8x16 out = paint4(detail::rows::loadPixels(src + i * 4, k));
            if (lock) {
                const u32x4 entries = reinterpret_cast<u32x4>(detail::rows::loadPixels(lock + i * 4, k));
                out =
                    detail::rows::select(reinterpret_cast<u32x4>((entries & kFirstByteMask) == kFirstByteOne),
                                         out, detail::rows::loadPixels(dst + i * 4, k));
            }
            detail::rows::storePixels(dst + i * 4, k, out);
        }
#else
        for (; i < n; ++i) {
            if (detail::rows::locked(lock, i)) continue;
            Byte* p = dst + i * 4;
            const Byte* o = src + i * 4;
            if constexpr (kind == Paint::Replace) {
                vec::store32(p, word_);
            } else if constexpr (kind == Paint::Dyadic) {
                // The weights add up to 256: k = 128 with old 100 and paint 200 gives (12800 +
                // 25600) >> 8 = 150.
                for (int ch = 0; ch < 4; ++ch)
                    p[ch] = Byte((o[ch] * (256 - blend_.k[ch]) + blend_.paint[ch] * blend_.k[ch]) >> 8);
            } else {
                for (int ch = 0; ch < 4; ++ch)
                    p[ch] = detail::rows::lerp(o[ch], blend_.paint[ch], blend_.t[ch]);
            }
        }
#endif
    }

    Canvas canvas_;
    const Byte* base_;
    detail::Disc disc_;
    detail::LockView lock_;
    bool active_ = false;
    Paint kind_ = Paint::Replace;
    ColorBlend blend_;
    std::uint32_t word_ = 0;
#if VARNIQUE_PAINT_VECTOR
    detail::rows::FloatFactors f_;
    vec::u16x8 keep_, add_;
#endif
};

}  // namespace

std::int64_t drawCircleOver(const Canvas& canvas, std::span<const Byte> base, const BrushSettings& brush,
                            const Lock& lock, int x, int y) {
    return OverDab(canvas, base, brush, lock).at(x, y);
}

std::int64_t drawLineOver(const Canvas& canvas, std::span<const Byte> base, const BrushSettings& brush,
                          const Lock& lock, Point start, Point end) {
    const OverDab dab(canvas, base, brush, lock);
    std::int64_t pixels = 0;
    // With brushSize 24 the stamps fall on points 12, 25, 38 and so on; pixels shared by
    // overlapping dabs are counted for each dab.
    walkLine(start, end, brush.brushSize, [&](int x, int y) { pixels += dab.at(x, y); });
    return pixels;
}

}  // namespace varnique::paint
