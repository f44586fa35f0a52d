#include "game/paint/kernel/blend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace varnique;

using paint::Byte;
using paint::detail::ColorBlend;

namespace {

// The blend as described: integer part of old + (paint - old) x t in single precision.
Byte formula(int old, int paint, float t) {
    return Byte(int(float(old) + (float(paint) - float(old)) * t));
}

// Row of 256 pixels, pixel i holding byte i in every channel.
std::vector<Byte> ramp() {
    std::vector<Byte> row(256 * 4);
    for (int i = 0; i < 256 * 4; ++i) row[i] = Byte(i / 4);
    return row;
}

// Every old byte against every paint byte for one factor, in the chosen row function. Channel c blends
// toward paint + c so that the four lanes differ.
template <class RowFn>
int mismatches(RowFn fn, float t) {
    const std::vector<Byte> start = ramp();
    int bad = 0;
    for (int p = 0; p < 256; ++p) {
        const paint::Color paint{Byte(p), Byte((p + 1) & 255), Byte((p + 2) & 255), Byte((p + 3) & 255)};
        const float ts[4] = {t, t, t, t};
        const ColorBlend b = paint::detail::makeBlend(paint, ts);
        std::vector<Byte> row = start;
        fn(row.data(), 256, b, nullptr);
        for (int i = 0; i < 256 * 4; ++i) bad += row[i] != formula(i / 4, (p + i % 4) & 255, t);
    }
    return bad;
}

}  // namespace

// The integer form (old x (256 - k) + paint x k) >> 8 equals the float formula for every factor k / 256,
// every old byte and every paint byte.
TEST(Blend, DyadicIntegerFormIsExactForAllInputs) {
    for (int k = 0; k <= 256; ++k) {
        const float t = float(k) / 256.0f;
        ASSERT_EQ(mismatches(paint::detail::blendRowDyadic, t), 0) << "k " << k;
    }
}

TEST(Blend, DyadicFactorsAreRecognised) {
    const float dyadic[4] = {0.5f, 0.25f, 1.0f, 0.0f};
    EXPECT_TRUE(paint::detail::makeBlend({}, dyadic).dyadic);
    const float other[4] = {0.5f, 0.5f, 0.3f, 0.5f};
    EXPECT_FALSE(paint::detail::makeBlend({}, other).dyadic);
    EXPECT_TRUE(paint::detail::circleBlend({255, 0, 0, 255}, 0.5f).dyadic);
    EXPECT_FALSE(paint::detail::circleBlend({255, 0, 0, 128}, 0.5f).dyadic);
    // paint alpha below 255: the alpha byte's factor is 0
    EXPECT_EQ(paint::detail::circleBlend({255, 0, 0, 128}, 0.5f).t[3], 0.0f);
}

// The vector float path against the scalar formula: every strength-derived factor of the default
// strength (0.5 x alpha / 255 for every paint alpha) and random factors, all old and paint bytes.
TEST(Blend, FloatRowMatchesTheFormula) {
    for (int a = 0; a < 256; a += 3) {
        const float t = paint::detail::clamp01(0.5f * (float(a) / 255.0f));
        ASSERT_EQ(mismatches(paint::detail::blendRowFloat, t), 0) << "alpha " << a;
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 24; ++i) {
        const float t = unit(rng);
        ASSERT_EQ(mismatches(paint::detail::blendRowFloat, t), 0) << "t " << t;
    }
    ASSERT_EQ(mismatches(paint::detail::blendRowFloat, 1.0f), 0);
    ASSERT_EQ(mismatches(paint::detail::blendRowFloat, std::nextafter(1.0f, 0.0f)), 0);
}

TEST(Blend, RowsKeepLockedPixelsAndShortTails) {
    for (int n : {0, 1, 3, 4, 5, 9}) {
        std::vector<Byte> row(std::size_t(n) * 4, 200), lock(std::size_t(n) * 4, 0);
        for (int i = 0; i < n; i += 2) lock[std::size_t(i) * 4] = 1;
        const float ts[4] = {0.3f, 0.5f, 0.5f, 0.5f};
        const ColorBlend b = paint::detail::makeBlend({0, 0, 0, 0}, ts);
        std::vector<Byte> f = row, d = row, fill = row;
        paint::detail::blendRowFloat(f.data(), n, b, lock.data());
        const float td[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        paint::detail::blendRowDyadic(d.data(), n, paint::detail::makeBlend({0, 0, 0, 0}, td), lock.data());
        const Byte bytes[4] = {9, 8, 7, 6};
        std::uint32_t word;
        std::memcpy(&word, bytes, 4);
        paint::detail::fillRow(fill.data(), n, word, lock.data());
        for (int i = 0; i < n; ++i) {
            const bool open = i % 2 == 0;
            EXPECT_EQ(f[i * 4], open ? formula(200, 0, 0.3f) : 200);
            EXPECT_EQ(d[i * 4 + 1], open ? 100 : 200);
            EXPECT_EQ(fill[i * 4 + 2], open ? 7 : 200);
        }
    }
}
