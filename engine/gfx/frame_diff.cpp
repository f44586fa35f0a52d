#include "engine/gfx/frame_diff.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// How far ahead a walk looks for a triangle that reappears after others were added or taken out.
constexpr std::uint32_t kLookAhead = 16;

float area(const Rect& r) {
    return r.w * r.h;
}

Rect united(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool meet(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

TextureStamp stampOf(const Texture* t) {
    if (!t) return {};
    TextureStamp s{t->id(), t->version()};
    // What may not be clear, with a texel more around it: filtering mixes a texel into its
    // neighbours half a texel away.
    const PixelRect v = t->visibleBounds();
    if (v.empty()) {
        s.visible = {0, 0, 0, 0};
    } else if (!(v == t->bounds())) {
        const float w = float(t->width()), h = float(t->height());
        s.visible = {float(v.x - 1) / w, float(v.y - 1) / h, float(v.w + 2) / w, float(v.h + 2) / h};
    }
    return s;
}

void FrameDiff::flatten(const DrawList& list, std::vector<Triangle>& out) {
    out.clear();
    const auto& commands = list.commands();
    for (std::uint32_t c = 0; c < commands.size(); ++c)
        for (std::uint32_t i = 0; i + 3 <= commands[c].indexCount; i += 3)
            out.push_back({c, commands[c].firstIndex + i});
}

float FrameDiff::changedPixels() const {
    if (whole_) return area(screen_);
    float sum = 0;
    for (const Rect& r : areas_) sum += area(r);
    return sum;
}

void FrameDiff::add(Rect r) {
    if (!(r.w > 0 && r.h > 0)) return;
    // Whole pixels, one more on every side: the renderer scales and rounds the rest outwards.
    float x0 = std::max(std::floor(r.x) - 1, screen_.x), y0 = std::max(std::floor(r.y) - 1, screen_.y);
    float x1 = std::min(std::ceil(r.x + r.w) + 1, screen_.x + screen_.w);
    float y1 = std::min(std::ceil(r.y + r.h) + 1, screen_.y + screen_.h);
    if (x1 <= x0 || y1 <= y0) return;
    r = {x0, y0, x1 - x0, y1 - y0};
    // Areas that meet become one, so that no pixel is drawn twice for two of them.
    for (std::size_t i = 0; i < areas_.size();) {
        if (meet(areas_[i], r)) {
            r = united(r, areas_[i]);
            areas_.erase(areas_.begin() + std::ptrdiff_t(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas_.push_back(r);
    while (areas_.size() > std::size_t(kMostAreas)) {
        // The two whose union adds the least.
        std::size_t a = 0, b = 1;
        float least = -1;
        for (std::size_t i = 0; i < areas_.size(); ++i)
            for (std::size_t j = i + 1; j < areas_.size(); ++j) {
                float grows = area(united(areas_[i], areas_[j])) - area(areas_[i]) - area(areas_[j]);
                if (least < 0 || grows < least) least = grows, a = i, b = j;
            }
        Rect u = united(areas_[a], areas_[b]);
        areas_.erase(areas_.begin() + std::ptrdiff_t(b));
        areas_.erase(areas_.begin() + std::ptrdiff_t(a));
        add(u);
    }
}

Rect FrameDiff::bounds(const DrawList& list, std::span<const TextureStamp> stamps, const Triangle& t) {
    const DrawCommand& c = list.commands()[t.command];
    const Vertex* v[3];
    for (std::uint32_t k = 0; k < 3; ++k) v[k] = &list.vertices()[list.indices()[t.first + k]];
    Vec2 lo = v[0]->position, hi = lo;
    for (std::uint32_t k = 1; k < 3; ++k) {
        lo = {std::min(lo.x, v[k]->position.x), std::min(lo.y, v[k]->position.y)};
        hi = {std::max(hi.x, v[k]->position.x), std::max(hi.y, v[k]->position.y)};
    }
    if (c.clipped) {
        lo = {std::max(lo.x, c.clip.x), std::max(lo.y, c.clip.y)};
        hi = {std::min(hi.x, c.clip.x + c.clip.w), std::min(hi.y, c.clip.y + c.clip.h)};
    }
    const Rect& seen = stamps[t.command].visible;
    if (seen.w <= 0 || seen.h <= 0) return {};  // every texel clear
    const bool whole = seen.x <= 0 && seen.y <= 0 && seen.x + seen.w >= 1 && seen.y + seen.h >= 1;
    bool inside = true;  // coordinates outside 0..1 are clamped when drawn: not the plane below
    for (const Vertex* p : v) inside = inside && p->uv.x >= 0 && p->uv.x <= 1 && p->uv.y >= 0 && p->uv.y <= 1;
    if (!c.texture || whole || !inside) return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Texture coordinates run linearly over the triangle: the screen point of (u, v) is
    // p0 + a (u - u0) + b (v - v0), with a and b from the other two corners.
    const float du1 = v[1]->uv.x - v[0]->uv.x, dv1 = v[1]->uv.y - v[0]->uv.y;
    const float du2 = v[2]->uv.x - v[0]->uv.x, dv2 = v[2]->uv.y - v[0]->uv.y;
    const float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-8f) return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const Vec2 e1 = v[1]->position - v[0]->position, e2 = v[2]->position - v[0]->position;
    const Vec2 a = (e1 * dv2 - e2 * dv1) * (1 / det), b = (e2 * du1 - e1 * du2) * (1 / det);
    Vec2 vlo{0, 0}, vhi{0, 0};
    for (int k = 0; k < 4; ++k) {
        const float u = (k & 1 ? seen.x + seen.w : seen.x) - v[0]->uv.x;
        const float w = (k & 2 ? seen.y + seen.h : seen.y) - v[0]->uv.y;
        const Vec2 p = v[0]->position + a * u + b * w;
        vlo = k ? Vec2{std::min(vlo.x, p.x), std::min(vlo.y, p.y)} : p;
        vhi = k ? Vec2{std::max(vhi.x, p.x), std::max(vhi.y, p.y)} : p;
    }
    lo = {std::max(lo.x, vlo.x), std::max(lo.y, vlo.y)};
    hi = {std::min(hi.x, vhi.x), std::min(hi.y, vhi.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void FrameDiff::compare(const DrawList& before, std::span<const TextureStamp> beforeStamps,
                        const DrawList& now, std::span<const TextureStamp> nowStamps, Rect screen,
                        float wholeShare) {
    areas_.clear();
    screen_ = screen;
    whole_ = true;
    const Color a = before.clearColor(), b = now.clearColor();
    if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return;
    if (beforeStamps.size() != before.commands().size() || nowStamps.size() != now.commands().size()) return;
    whole_ = false;
    flatten(before, before_);
    flatten(now, now_);

    auto same = [&](std::uint32_t i, std::uint32_t j) {
        const Triangle &x = before_[i], &y = now_[j];
        const DrawCommand &cx = before.commands()[x.command], &cy = now.commands()[y.command];
        if (beforeStamps[x.command] != nowStamps[y.command] || cx.clipped != cy.clipped ||
            (cx.clipped && !(cx.clip == cy.clip)))
            return false;
        for (std::uint32_t k = 0; k < 3; ++k)
            // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): any changed bit draws again
            if (std::memcmp(&before.vertices()[before.indices()[x.first + k]],
                            &now.vertices()[now.indices()[y.first + k]], sizeof(Vertex)) != 0)
                return false;
        return true;
    };
    const float most = area(screen) * wholeShare;
    auto tooMuch = [&] {
        if (changedPixels() <= most) return false;
        whole_ = true;
        areas_.clear();
        return true;
    };

    // Both lists walked together, matching triangles in order; what matches is drawn alike on both
    // pictures, what does not is changed where it lies, in either list.
    const std::uint32_t nb = std::uint32_t(before_.size()), nn = std::uint32_t(now_.size());
    std::uint32_t i = 0, j = 0;
    while (i < nb && j < nn) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        std::uint32_t skipBefore = 0, skipNow = 0;
        for (std::uint32_t k = 1; k <= kLookAhead && !skipBefore && !skipNow; ++k) {
            if (j + k < nn && same(i, j + k))
                skipNow = k;
            else if (i + k < nb && same(i + k, j))
                skipBefore = k;
        }
        if (!skipBefore && !skipNow) skipBefore = skipNow = 1;
        for (; skipBefore > 0; --skipBefore) add(bounds(before, beforeStamps, before_[i++]));
        for (; skipNow > 0; --skipNow) add(bounds(now, nowStamps, now_[j++]));
        if (tooMuch()) return;
    }
    for (; i < nb; ++i) add(bounds(before, beforeStamps, before_[i]));
    for (; j < nn; ++j) add(bounds(now, nowStamps, now_[j]));
    tooMuch();
}

}  // namespace eng
