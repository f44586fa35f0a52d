#pragma once

#include <array>
#include <cstdint>

namespace eng::ui {

// Straight-alpha "over" on bytes: colour (r, g, b, a) onto the pixel p, each channel
// (c * a * 255 + old * da * (255 - a)) / sum rounded to nearest, sum = a * 255 + da * (255 - a),
// and alpha sum / 255 rounded. The divisions by sum are multiplications by its reciprocal, which
// give exactly the quotient: n < 2^24 and sum <= 65025 < 2^16, so n * (m * sum - 2^40) < 2^40.
struct BlendOver {
    static constexpr int kShift = 40;
    static constexpr unsigned kMaxSum = 255 * 255;

    // ceil(2^40 / sum) for every sum that occurs (255 to 65025; 0 unused).
    static const std::array<std::uint64_t, kMaxSum + 1> kReciprocals;

    static void apply(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a) {
        const unsigned da = p[3];
        if (a == 255 || da == 0) {
            p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = std::uint8_t(a);
            return;
        }
        const unsigned ws = a * 255, wd = da * (255 - a);  // both scaled by 255 * 255
        const unsigned sum = ws + wd;
        const std::uint64_t m = kReciprocals[sum];
        auto quotient = [&](unsigned n) { return std::uint8_t((std::uint64_t(n) * m) >> kShift); };
        p[0] = quotient(r * ws + p[0] * wd + sum / 2);
        p[1] = quotient(g * ws + p[1] * wd + sum / 2);
        p[2] = quotient(b * ws + p[2] * wd + sum / 2);
        p[3] = std::uint8_t((sum + 127) / 255);
    }
};

}  // namespace eng::ui
