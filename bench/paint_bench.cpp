// Painting kernel benchmarks on the game's 222 x 436 canvas, single thread. Each reports `px`, the pixels
// one call touches, `ns_per_px`, and `allocs`, the heap allocations per call. How to run: README.md.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "game/paint/kernel/canvas.hpp"
#include "game/paint/kernel/lines.hpp"
#include "game/paint/kernel/regions.hpp"
#include "game/paint/kernel/stamps.hpp"
#include "game/paint/kernel/stroke.hpp"
#include "tests/support/alloc_counter.hpp"

using namespace varnique;

namespace {

constexpr int kWidth = 222, kHeight = 436;
constexpr int kPixels = kWidth * kHeight;
constexpr paint::Color kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// The buffers the painting engine would own: pixels and lock buffer.
struct Buffers {
    paint::Buffer pixels = paint::newBuffer(kWidth, kHeight);
    paint::Buffer lock = paint::newBuffer(kWidth, kHeight);
    explicit Buffers(paint::Color fill = kWhite) { paint::clearImage(pixels, fill); }
    paint::Canvas view() { return {pixels, kWidth, kHeight}; }
};

// Reports the per-call counters; `px` is the pixels of one call, `allocs` those of the whole loop
// (counted before the counters themselves allocate).
void report(benchmark::State& state, std::int64_t px, long long allocs) {
    const double calls = double(state.iterations());
    state.counters["px"] = double(px);
    // An inverted rate of px x 1e-9 per second: seconds per 1e-9 px, that is nanoseconds per pixel.
    state.counters["ns_per_px"] = benchmark::Counter(
        double(px) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = double(allocs) / calls;
}

paint::BrushSettings brush(int size, bool additive, float strength = 0.5f) {
    return {
        .brushSize = size, .paintColor = kRed, .useAdditiveColors = additive, .brushAlphaStrength = strength};
}

void dab(benchmark::State& state, bool additive, float strength) {
    Buffers c;
    const paint::BrushSettings b = brush(int(state.range(0)), additive, strength);
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::drawCircle(c.view(), b, {}, 111, 218);
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void DabBlend(benchmark::State& state) {
    dab(state, true, 0.5f);
}
void DabReplace(benchmark::State& state) {
    dab(state, false, 0.5f);
}
// A strength whose factor is not a multiple of 1/256: the float path.
void DabBlendFloat(benchmark::State& state) {
    dab(state, true, 0.3f);
}

void DabBlendLocked(benchmark::State& state) {
    Buffers c;
    const paint::BrushSettings b = brush(int(state.range(0)), true);
    paint::RegionBuffers buffers{c.view(), {}, c.lock};
    paint::runRegion(paint::Region::LockAreaFill, buffers, {}, 0, 0);
    const paint::Lock lock{true, c.lock};
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::drawCircle(c.view(), b, lock, 111, 218);
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void line(benchmark::State& state, bool additive) {
    Buffers c;
    const paint::BrushSettings b = brush(int(state.range(0)), additive);
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::drawLine(c.view(), b, {}, {20, 30}, {200, 400});
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void LineBlend(benchmark::State& state) {
    line(state, true);
}
void LineReplace(benchmark::State& state) {
    line(state, false);
}

// The same stamps as separate dabs: what the line costs without its walk and shared preparation.
void lineAsDabs(benchmark::State& state, bool additive) {
    Buffers c;
    const paint::BrushSettings b = brush(int(state.range(0)), additive);
    std::vector<std::pair<int, int>> points;
    paint::walkLine({20, 30}, {200, 400}, b.brushSize, [&](int x, int y) { points.emplace_back(x, y); });
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = 0;
        for (auto [x, y] : points) px += paint::drawCircle(c.view(), b, {}, x, y);
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void LineBlendAsDabs(benchmark::State& state) {
    lineAsDabs(state, true);
}
void LineReplaceAsDabs(benchmark::State& state) {
    lineAsDabs(state, false);
}

// The dab of a stroke composited once: every pixel of the disc blended from the stroke's base picture
// (the canvas as the stroke began) into the canvas.
void strokeDab(benchmark::State& state, float strength) {
    Buffers c;
    const paint::Buffer base = c.pixels;
    const paint::BrushSettings b = brush(int(state.range(0)), true, strength);
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::drawCircleOver(c.view(), base, b, {}, 111, 218);
        benchmark::DoNotOptimize(c.pixels.data());
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void StrokeDab(benchmark::State& state) {
    strokeDab(state, 0.5f);
}
void StrokeDabFloat(benchmark::State& state) {
    strokeDab(state, 0.3f);
}

// The line of LineBlend in one stroke.
void StrokeLine(benchmark::State& state) {
    Buffers c;
    const paint::Buffer base = c.pixels;
    const paint::BrushSettings b = brush(int(state.range(0)), true);
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::drawLineOver(c.view(), base, b, {}, {20, 30}, {200, 400});
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

// Alternating colours: every call refills the region the previous call painted.
void fillAlternating(benchmark::State& state, Buffers& c, int x, int y) {
    paint::RegionBuffers buffers{c.view(), {}, c.lock};
    paint::RegionSettings s{.paintColor = kRed};
    std::int64_t px = 0;
    bool red = true;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        s.paintColor = red ? kRed : kBlue;
        red = !red;
        px = paint::runRegion(paint::Region::FloodFill, buffers, s, x, y);
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

void FloodFillExactFull(benchmark::State& state) {
    Buffers c;
    fillAlternating(state, c, 111, 218);
}

// A white canvas with a black ellipse outline around about half of its area; the fill takes the inside.
void FloodFillExactHalf(benchmark::State& state) {
    Buffers c;
    const double s = std::sqrt(2.0 / M_PI);
    const double a = kWidth / 2.0 * s, b = kHeight / 2.0 * s;
    auto inside = [&](int x, int y) {
        const double dx = (x + 0.5 - kWidth / 2.0) / a, dy = (y + 0.5 - kHeight / 2.0) / b;
        return dx * dx + dy * dy < 1.0;
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (inside(x, y)) continue;
            const bool edge = (x > 0 && inside(x - 1, y)) || (x + 1 < kWidth && inside(x + 1, y)) ||
                              (y > 0 && inside(x, y - 1)) || (y + 1 < kHeight && inside(x, y + 1));
            if (edge) paint::drawPoint(c.view(), {0, 0, 0, 255}, x, y);
        }
    }
    fillAlternating(state, c, 111, 218);
}

// Noise within 30 of the seed in every channel, tolerance 128. The paint colour is either outside the
// tolerance of the seed (painted pixels need no mark test) or inside it.
void tolerance(benchmark::State& state, paint::Color paintColor) {
    Buffers c;
    std::mt19937 rng(1);
    const paint::Color seed{128, 160, 100, 225};
    const paint::Byte* s = &seed.r;
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        c.pixels[i] = paint::Byte(s[i % 4] + int(rng() % 61) - 30);
    }
    const std::size_t centre = (std::size_t(218) * kWidth + 111) * 4;
    for (std::size_t k = 0; k < 4; ++k) c.pixels[centre + k] = s[k];
    const paint::Buffer start = c.pixels;
    paint::RegionBuffers buffers{c.view(), {}, c.lock};
    const paint::RegionSettings settings{.paintColor = paintColor, .paintThreshold = 128};
    std::int64_t px = 0;
    long long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        paint::copyPixels(start, c.pixels);
        const long long before = allocationCount();
        state.ResumeTiming();
        px = paint::runRegion(paint::Region::FloodFillWithTreshold, buffers, settings, 111, 218);
        benchmark::ClobberMemory();
        allocs += allocationCount() - before;
    }
    report(state, px, allocs);
}

void FloodFillToleranceFull(benchmark::State& state) {
    tolerance(state, kRed);
}
void FloodFillToleranceFullPaintInside(benchmark::State& state) {
    tolerance(state, {150, 150, 150, 255});
}

void LockAreaFull(benchmark::State& state) {
    Buffers c;
    paint::RegionBuffers buffers{c.view(), {}, c.lock};
    std::int64_t px = 0;
    const long long allocs = allocationCount();
    for (auto _ : state) {
        px = paint::runRegion(paint::Region::LockAreaFill, buffers, {}, 111, 218);
        benchmark::ClobberMemory();
    }
    report(state, px, allocationCount() - allocs);
}

// One frame's upload: the whole pixel buffer into a texture-sized buffer.
void Upload(benchmark::State& state) {
    Buffers c;
    paint::Buffer texture(c.pixels.size());
    const long long allocs = allocationCount();
    for (auto _ : state) {
        paint::copyPixels(c.pixels, texture);
        benchmark::ClobberMemory();
    }
    report(state, kPixels, allocationCount() - allocs);
}

}  // namespace

BENCHMARK(DabBlend)->Arg(10)->Arg(24)->Arg(55);
BENCHMARK(DabReplace)->Arg(10)->Arg(24)->Arg(55);
BENCHMARK(DabBlendFloat)->Arg(55);
BENCHMARK(DabBlendLocked)->Arg(55);
BENCHMARK(StrokeDab)->Arg(10)->Arg(24)->Arg(55);
BENCHMARK(StrokeDabFloat)->Arg(55);
BENCHMARK(StrokeLine)->Arg(55);
BENCHMARK(LineBlend)->Arg(55);
BENCHMARK(LineReplace)->Arg(55);
BENCHMARK(LineBlendAsDabs)->Arg(55);
BENCHMARK(LineReplaceAsDabs)->Arg(55);
BENCHMARK(FloodFillExactFull)->Name("FloodFillExact/full");
BENCHMARK(FloodFillExactHalf)->Name("FloodFillExact/half");
BENCHMARK(FloodFillToleranceFull)->Name("FloodFillTolerance/full");
BENCHMARK(FloodFillToleranceFullPaintInside)->Name("FloodFillTolerance/full_paint_inside");
BENCHMARK(LockAreaFull)->Name("LockArea/full");
BENCHMARK(Upload);

BENCHMARK_MAIN();
