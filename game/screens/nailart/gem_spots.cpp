#include "game/screens/nailart/gem_spots.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnique {

namespace {

// Candidates this far apart, in parts of a gem's half size.
constexpr float kGridStep = 0.25f;
constexpr int kMostCandidates = 40000;

float chebyshev(eng::Vec2 a, eng::Vec2 b) {
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

// Gems closer than this share of their two half sizes hide too much of each other.
constexpr float kApart = 0.7f;

// Its centre and the points `share` of its half size to each side lie on the nail.
bool sitsOnNail(eng::Vec2 c, float half, float share, const OnNail& onNail) {
    const float s = half * share;
    for (eng::Vec2 o :
         {eng::Vec2{0, 0}, eng::Vec2{s, 0}, eng::Vec2{-s, 0}, eng::Vec2{0, s}, eng::Vec2{0, -s}})
        if (!onNail(c + o)) return false;
    return true;
}

// The grid over the region, nearest `from` first.
std::vector<eng::Vec2> candidates(eng::Rect region, float half, eng::Vec2 from) {
    std::vector<eng::Vec2> out;
    const float step = std::max(2.0f, half * kGridStep);
    for (float y = region.y + step / 2; y < region.y + region.h; y += step)
        for (float x = region.x + step / 2; x < region.x + region.w; x += step) {
            out.push_back({x, y});
            if (out.size() >= kMostCandidates) break;
        }
    std::stable_sort(out.begin(), out.end(),
                     [&](eng::Vec2 a, eng::Vec2 b) { return (a - from).length() < (b - from).length(); });
    return out;
}

}  // namespace

bool gemStandsWhole(eng::Vec2 c, float half, eng::Rect region, const OnNail& onNail) {
    if (c.x - half < region.x || c.x + half > region.x + region.w || c.y - half < region.y ||
        c.y + half > region.y + region.h)
        return false;
    if (!onNail(c)) return false;
    // Gem pictures are round at most: their rim stands for them.
    constexpr int kRim = 16;
    for (int k = 0; k < kRim; ++k) {
        const float a = 6.2831853f * float(k) / kRim;
        if (!onNail(c + eng::Vec2{std::cos(a) * half, std::sin(a) * half})) return false;
    }
    return true;
}

eng::Vec2 freeGemSpot(eng::Rect region, eng::Vec2 from, float half, const std::vector<GemFootprint>& others,
                      const OnNail& onNail) {
    eng::Vec2 best = from;
    float bestGap = -std::numeric_limits<float>::infinity();
    for (eng::Vec2 c : candidates(region, half, from)) {
        if (!gemStandsWhole(c, half, region, onNail)) continue;
        // How far it stays from touching the nearest gem, in parts of their sizes.
        float gap = std::numeric_limits<float>::infinity();
        for (const GemFootprint& o : others) gap = std::min(gap, chebyshev(c, o.centre) / (half + o.half));
        if (gap >= 1) return c;
        // A full nail still takes it whole, where it hides the least.
        if (gap > bestGap) {
            bestGap = gap;
            best = c;
        }
    }
    return best;
}

eng::Vec2 gemSpotApart(eng::Vec2 wanted, eng::Rect region, float half,
                       const std::vector<GemFootprint>& others, const OnNail& onNail) {
    auto apart = [&](eng::Vec2 c) {
        for (const GemFootprint& o : others)
            if (chebyshev(c, o.centre) < kApart * (half + o.half)) return false;
        // As far onto the nail as a drag lets a gem go.
        return sitsOnNail(c, half, 0.6f, onNail);
    };
    if (apart(wanted)) return wanted;
    for (eng::Vec2 c : candidates(region, half, wanted))
        if (apart(c)) return c;
    return wanted;
}

}  // namespace varnique
