/*
 * Draws indexed triangles into an RGBA8 texture with straight alpha, scales a texture's alpha by a
 * mask, and works out which target pixels depend on changed texels. rasterize() walks the commands
 * and offers six indices at a time to isQuad() and blit(), the integer row copy; whatever they
 * turn down goes to triangle(), which tests pixel centres, samples the texture in floats and hands
 * the result to blend(). Both paths follow the same half-open clip rule at pixel centres. The
 * region is cut to the target before any pixel is addressed, and the inner functions rely on that.
 */
#include "engine/ui/soft_raster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/blend8.hpp"

namespace eng::ui {

namespace {

struct Texel {
    float r, g, b, a;
};

// Coordinates outside the texture read the nearest edge texel, so callers may pass -1 or width, as
// the bilinear neighbours at a border do.
Texel fetch(const Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width() - 1);
    y = std::clamp(y, 0, t.height() - 1);
    const std::uint8_t* p = t.data().data() + (std::size_t(y) * std::size_t(t.width()) + std::size_t(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Texel centres lie at (i + 0.5) / width, so subtracting 0.5 makes whole numbers fall on texels.
// With width 4 and u = 0.5, fx is 1.5: bilinear mixes columns 1 and 2 equally, while Point adds
// the half back and reads column 2.
Texel sample(const Texture& t, float u, float v) {
    if (t.wrap == WrapMode::Repeat) {
        // Keeps the fractional part, also for negative values: -0.25 becomes 0.75.
        u -= std::floor(u);
        v -= std::floor(v);
    }
    float fx = u * float(t.width()) - 0.5f, fy = v * float(t.height()) - 0.5f;
    if (t.filter == FilterMode::Point)
        return fetch(t, int(std::floor(fx + 0.5f)), int(std::floor(fy + 0.5f)));
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float ax = fx - float(x0), ay = fy - float(y0);
    Texel a = fetch(t, x0, y0), b = fetch(t, x0 + 1, y0), c = fetch(t, x0, y0 + 1),
          d = fetch(t, x0 + 1, y0 + 1);
    // Weighted by alpha so that transparent texels do not bleed their colour.
    float w[4] = {(1 - ax) * (1 - ay) * a.a, ax * (1 - ay) * b.a, (1 - ax) * ay * c.a, ax * ay * d.a};
    // The weights sum to the interpolated alpha. Dividing the colour sums by it gives straight
    // colour again: halfway between opaque red and a transparent texel, the result is full red at
    // alpha 0.5.
    float alpha = w[0] + w[1] + w[2] + w[3];
    // With four transparent texels there is no colour to recover, and the division below would be
    // by zero.
    if (alpha <= 0) return {0, 0, 0, 0};
    return {(w[0] * a.r + w[1] * b.r + w[2] * c.r + w[3] * d.r) / alpha,
            (w[0] * a.g + w[1] * b.g + w[2] * c.g + w[3] * d.g) / alpha,
            (w[0] * a.b + w[1] * b.b + w[2] * c.b + w[3] * d.b) / alpha, alpha};
}

// Source-over for straight alpha, with the source in 0..1 and the destination in bytes. The colour
// has to be divided by the resulting alpha because it is stored unmultiplied.
void blend(std::uint8_t* p, Texel s) {
    float da = p[3] / 255.0f;
    // An empty destination takes the source colour unchanged; this also keeps oa above zero for
    // the divisions below.
    if (s.a >= 1 || da <= 0) {  // nothing below shows through
        p[0] = toByte(s.r + 0.5f / 255), p[1] = toByte(s.g + 0.5f / 255), p[2] = toByte(s.b + 0.5f / 255);
        p[3] = toByte(s.a + 0.5f / 255);
        return;
    }
    float oa = s.a + da * (1 - s.a);
    // The shares of source and destination colour; kd also carries the 1/255 that turns p's bytes
    // into 0..1. With s.a = 0.5 over da = 0.5, oa is 0.75, the source counts 2/3 and the
    // destination 1/3.
    float ks = s.a / oa, kd = da * (1 - s.a) / (oa * 255.0f);
    p[0] = toByte(s.r * ks + p[0] * kd + 0.5f / 255);
    p[1] = toByte(s.g * ks + p[1] * kd + 0.5f / 255);
    p[2] = toByte(s.b * ks + p[2] * kd + 0.5f / 255);
    p[3] = toByte(oa + 0.5f / 255);
}

// Tests the centre of each pixel in the bounding box against barycentric weights. `region` must
// already lie inside the target, since the row pointer is used without another bounds check.
void triangle(Texture& target, const Texture* tex, const Vertex& v0, const Vertex& v1, const Vertex& v2,
              const Rect* clip, const PixelRect& region) {
    float x0 = std::min({v0.position.x, v1.position.x, v2.position.x});
    float x1 = std::max({v0.position.x, v1.position.x, v2.position.x});
    float y0 = std::min({v0.position.y, v1.position.y, v2.position.y});
    float y1 = std::max({v0.position.y, v1.position.y, v2.position.y});
    if (clip) {
        x0 = std::max(x0, clip->x), x1 = std::min(x1, clip->x + clip->w);
        y0 = std::max(y0, clip->y), y1 = std::min(y1, clip->y + clip->h);
    }
    // The box is inclusive and rounded outwards; the weight and clip tests in the loop decide
    // which pixels are really covered.
    int ix0 = std::max(region.x, int(std::floor(x0))),
        ix1 = std::min(region.x + region.w - 1, int(std::ceil(x1)));
    int iy0 = std::max(region.y, int(std::floor(y0))),
        iy1 = std::min(region.y + region.h - 1, int(std::ceil(y1)));
    Vec2 a = v0.position, b = v1.position, c = v2.position;
    // Twice the signed area. Dividing the weights by it, sign included, makes them positive inside
    // for either winding, so there is no back-face culling. Slivers near zero are dropped before
    // the division.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-8f) return;
    float inv = 1.0f / area;
    auto color = [](Color32 k) { return Texel{k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, k.a / 255.0f}; };
    Texel c0 = color(v0.color), c1 = color(v1.color), c2 = color(v2.color);
    // With three equal corner colours the interpolation is skipped, which also keeps rounding in
    // the weights out of the colour.
    bool flat = v0.color == v1.color && v1.color == v2.color;
    // The texture coordinates as an affine function of the pixel: when texels land exactly on
    // pixels (a layer as big as the composite), they are read directly instead of filtered.
    float w1x = (c.y - a.y) * inv, w1y = -(c.x - a.x) * inv, w2x = -(b.y - a.y) * inv,
          w2y = (b.x - a.x) * inv;
    bool aligned = false;
    int ox = 0, oy = 0;
    if (tex) {
        float w = float(tex->width()), hh = float(tex->height());
        // Texels moved per pixel: dux and dvx for a step right, duy and dvy for a step in y. An
        // unscaled, unrotated layer gives 1, 0, 0, 1.
        float dux = ((v1.uv.x - v0.uv.x) * w1x + (v2.uv.x - v0.uv.x) * w2x) * w;
        float duy = ((v1.uv.x - v0.uv.x) * w1y + (v2.uv.x - v0.uv.x) * w2y) * w;
        float dvx = ((v1.uv.y - v0.uv.y) * w1x + (v2.uv.y - v0.uv.y) * w2x) * hh;
        float dvy = ((v1.uv.y - v0.uv.y) * w1y + (v2.uv.y - v0.uv.y) * w2y) * hh;
        // u * W - 0.5 at the centre of pixel (0, 0) is the texel column of pixel column 0.
        float u0 = (v0.uv.x * w + dux * (0.5f - a.x) + duy * (0.5f - a.y)) - 0.5f;
        float t0 = (v0.uv.y * hh + dvx * (0.5f - a.x) + dvy * (0.5f - a.y)) - 0.5f;
        auto near = [](float x, float to) { return std::fabs(x - to) < 1e-3f; };
        // Direct reads need one texel per pixel, no skew or mirroring, and a whole-number offset.
        // Clamp is required as well because fetch() holds at the edges and does not wrap.
        aligned = near(dux, 1) && near(dvy, 1) && near(duy, 0) && near(dvx, 0) && near(u0, std::round(u0)) &&
                  near(t0, std::round(t0)) && tex->wrap == WrapMode::Clamp;
        ox = int(std::round(u0)), oy = int(std::round(t0));
    }
    for (int y = iy0; y <= iy1; ++y) {
        float py = float(y) + 0.5f;
        // Half-open at pixel centres: two clips that share an edge do not both take the pixel
        // whose centre lies on it.
        if (clip && (py < clip->y || py >= clip->y + clip->h)) continue;
        std::uint8_t* row = target.data().data() + std::size_t(y) * std::size_t(target.width()) * 4;
        for (int x = ix0; x <= ix1; ++x) {
            float px = float(x) + 0.5f;
            if (clip && (px < clip->x || px >= clip->x + clip->w)) continue;
            float w1 = ((px - a.x) * (c.y - a.y) - (py - a.y) * (c.x - a.x)) * inv;
            float w2 = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) * inv;
            float w0 = 1 - w1 - w2;
            // The slightly negative limit keeps pixel centres on an edge from being lost to
            // rounding, which would leave pinholes between neighbouring triangles.
            constexpr float kE = -1e-5f;
            if (w0 < kE || w1 < kE || w2 < kE) continue;
            Texel k = flat ? c0
                           : Texel{c0.r * w0 + c1.r * w1 + c2.r * w2, c0.g * w0 + c1.g * w1 + c2.g * w2,
                                   c0.b * w0 + c1.b * w1 + c2.b * w2, c0.a * w0 + c1.a * w1 + c2.a * w2};
            if (tex) {
                Texel t;
                if (aligned) {
                    t = fetch(*tex, x + ox, y + oy);
                } else {
                    float u = v0.uv.x * w0 + v1.uv.x * w1 + v2.uv.x * w2;
                    float v = v0.uv.y * w0 + v1.uv.y * w1 + v2.uv.y * w2;
                    t = sample(*tex, u, v);
                }
                k = {k.r * t.r, k.g * t.g, k.b * t.b, k.a * t.a};
            }
            if (k.a <= 0) continue;
            blend(row + std::size_t(x) * 4, k);
        }
    }
}

// A straight quad whose texels land exactly on pixels (a layer as big as the composite): copied
// row by row. False when the quad is anything else.
bool blit(Texture& target, const Texture* tex, const Vertex* q, const Rect* clip, const PixelRect& region) {
    // Returning false has to happen before anything is written, because rasterize() then draws the
    // same indices as triangles.
    if (!tex || tex->wrap != WrapMode::Clamp) return false;
    if (!(q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color)) return false;
    // Corners must run around the rectangle: 0 to 1 along x, 1 to 2 along y, and so on. The
    // comparison is exact, so a slightly rotated quad goes to triangle().
    if (q[0].position.y != q[1].position.y || q[1].position.x != q[2].position.x ||
        q[2].position.y != q[3].position.y || q[3].position.x != q[0].position.x)
        return false;
    float x0 = q[0].position.x, x1 = q[1].position.x, y0 = q[0].position.y, y1 = q[3].position.y;
    // Refuses mirrored and empty quads, and NaN positions too, since the comparison is negated.
    if (!(x1 > x0 && y1 > y0)) return false;
    float w = float(tex->width()), h = float(tex->height());
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // The texture span must match the quad's size in pixels with the same sign, so scaled or
    // flipped images fail here.
    if (!near((q[1].uv.x - q[0].uv.x) * w, x1 - x0) || !near((q[3].uv.y - q[0].uv.y) * h, y1 - y0) ||
        q[1].uv.y != q[0].uv.y || q[3].uv.x != q[0].uv.x)
        return false;
    // The offset from pixel to texel. A quad at x0 = 10 showing texels from column 3 gives ox =
    // -7, so pixel 12 reads column 5.
    float ox = q[0].uv.x * w - x0, oy = q[0].uv.y * h - y0;
    if (!near(ox, std::round(ox)) || !near(oy, std::round(oy)) || !near(x0, std::round(x0)) ||
        !near(y0, std::round(y0)))
        return false;
    int ix0 = int(std::round(x0)), ix1 = int(std::round(x1)), iy0 = int(std::round(y0)),
        iy1 = int(std::round(y1));
    if (clip) {
        // The first pixel whose centre is at or past the clip edge: an edge at 2.3 gives 2, one at
        // 2.6 gives 3. The end is exclusive and uses the same formula, which matches the centre
        // test in triangle().
        ix0 = std::max(ix0, int(std::ceil(clip->x - 0.5f))),
        ix1 = std::min(ix1, int(std::ceil(clip->x + clip->w - 0.5f)));
        iy0 = std::max(iy0, int(std::ceil(clip->y - 0.5f))),
        iy1 = std::min(iy1, int(std::ceil(clip->y + clip->h - 0.5f)));
    }
    ix0 = std::max(ix0, region.x), iy0 = std::max(iy0, region.y);
    ix1 = std::min(ix1, region.x + region.w), iy1 = std::min(iy1, region.y + region.h);
    int dx = int(std::round(ox)), dy = int(std::round(oy));
    Color32 c = q[0].color;
    // A fully transparent tint leaves the target as it is, yet the quad counts as handled so that
    // it is not tried again as triangles.
    if (c.a == 0) return true;
    bool white = c == Color32{255, 255, 255, 255};
    // Multiplies two bytes as fractions of 255, rounded: 200 and 128 give 25727 / 255 = 100. A
    // factor of 255 returns the value unchanged.
    auto tint = [](unsigned v, unsigned k) { return (v * k + 127) / 255; };
    for (int y = iy0; y < iy1; ++y) {
        int ty = std::clamp(y + dy, 0, tex->height() - 1);
        const std::uint8_t* src = tex->data().data() + std::size_t(ty) * std::size_t(tex->width()) * 4;
        std::uint8_t* dst = target.data().data() + std::size_t(y) * std::size_t(target.width()) * 4;
        for (int x = ix0; x < ix1; ++x) {
            const std::uint8_t* t = src + std::size_t(std::clamp(x + dx, 0, tex->width() - 1)) * 4;
            if (t[3] == 0) continue;
            std::uint8_t* p = dst + std::size_t(x) * 4;
            if (white) {
                BlendOver::apply(p, t[0], t[1], t[2], t[3]);
            } else {
                BlendOver::apply(p, tint(t[0], c.r), tint(t[1], c.g), tint(t[2], c.b), tint(t[3], c.a));
            }
        }
    }
    return true;
}

// Two triangles over four consecutive corners b..b+3 that split the quad along a diagonal (the
// draw list's quads, whichever diagonal it picks).
bool isQuad(const std::uint32_t* t) {
    // The lowest index is taken as corner 0, as rasterize() does when it passes vertices to
    // blit(). Indices 4 5 6 4 6 7 give base 4 and uses 2 1 2 1, which is accepted.
    std::uint32_t base = *std::min_element(t, t + 6);
    int uses[4] = {0, 0, 0, 0};
    for (int k = 0; k < 6; ++k) {
        if (t[k] > base + 3) return false;
        ++uses[t[k] - base];
    }
    // The counts alone are not enough: 0 0 1 2 2 3 also gives 2 1 2 1, but its triangles have no
    // area.
    for (std::size_t k = 0; k < 2; ++k)
        if (t[3 * k] == t[3 * k + 1] || t[3 * k + 1] == t[3 * k + 2] || t[3 * k] == t[3 * k + 2])
            return false;
    // The shared pair is a diagonal: corners 0 and 2, or 1 and 3.
    return (uses[0] == 2 && uses[2] == 2 && uses[1] == 1 && uses[3] == 1) ||
           (uses[1] == 2 && uses[3] == 2 && uses[0] == 1 && uses[2] == 1);
}

}  // namespace

void rasterize(const DrawList& list, Texture& target, PixelRect region) {
    // Keeps later pixel addressing inside the target, whatever region the caller passes.
    region = region.intersected(target.bounds());
    if (region.empty()) return;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const DrawCommand& cmd : list.commands()) {
        const Rect* clip = cmd.clipped ? &cmd.clip : nullptr;
        std::uint32_t end = cmd.firstIndex + cmd.indexCount;
        // One or two indices left over at the end of a command are ignored.
        for (std::uint32_t i = cmd.firstIndex; i + 2 < end;) {
            if (i + 5 < end && isQuad(&idx[i]) &&
                blit(target, cmd.texture, &verts[*std::min_element(&idx[i], &idx[i] + 6)], clip, region)) {
                {
                    i += 6;
                    continue;
                }
            }
            // After a refused pair the walk advances by a single triangle, so a quad that follows
            // an odd triangle can still be recognised.
            triangle(target, cmd.texture, verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]], clip, region);
            i += 3;
        }
    }
}

// Changes alpha and leaves colour alone, which is right for straight alpha. An equally large mask
// is read byte for byte; otherwise it is sampled at the pixel's centre with the mask's own filter
// and wrap settings.
void applyMask(Texture& target, const Texture& mask, PixelRect region) {
    region = region.intersected(target.bounds());
    bool same = mask.width() == target.width() && mask.height() == target.height();
    for (int y = region.y; y < region.y + region.h; ++y) {
        std::uint8_t* row = target.data().data() + std::size_t(y) * std::size_t(target.width()) * 4;
        for (int x = region.x; x < region.x + region.w; ++x) {
            unsigned m =
                same ? mask.data()[(std::size_t(y) * std::size_t(mask.width()) + std::size_t(x)) * 4 + 3]
                     : toByte(sample(mask, (float(x) + 0.5f) / float(target.width()),
                                     (float(y) + 0.5f) / float(target.height()))
                                  .a +
                              0.5f / 255);
            // Rounded byte product: alpha 200 under mask 128 becomes 100, and mask 255 leaves the
            // alpha unchanged.
            row[x * 4 + 3] = std::uint8_t((row[x * 4 + 3] * m + 127) / 255);
        }
    }
}

}  // namespace eng::ui

namespace eng::ui {

// Maps the changed texel rectangle back through each triangle that uses the texture and unites the
// resulting boxes. Command clips are not considered, so the result can cover pixels that a clip
// hides.
PixelRect footprint(const DrawList& list, const Texture* texture, PixelRect texels, PixelRect target) {
    PixelRect out;
    if (!texture || texels.empty()) return out;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    const float w = float(texture->width()), h = float(texture->height());
    // A bilinear read reaches a texel and a half around the sample point.
    const float u0 = (float(texels.x) - 1.5f) / w, u1 = (float(texels.x + texels.w) + 1.5f) / w;
    const float v0 = (float(texels.y) - 1.5f) / h, v1 = (float(texels.y + texels.h) + 1.5f) / h;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.texture != texture) continue;
        for (std::uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
            const Vertex& a = verts[idx[i]];
            const Vertex& b = verts[idx[i + 1]];
            const Vertex& c = verts[idx[i + 2]];
            float x0 = std::min({a.position.x, b.position.x, c.position.x});
            float x1 = std::max({a.position.x, b.position.x, c.position.x});
            float y0 = std::min({a.position.y, b.position.y, c.position.y});
            float y1 = std::max({a.position.y, b.position.y, c.position.y});
            // Texture coordinates -> positions, from the triangle's corners.
            Vec2 du = b.uv - a.uv, dv = c.uv - a.uv;
            // Twice the triangle's signed area in texture space. Near zero the mapping cannot be
            // inverted, and with a repeating texture a texel shows in several places; in both
            // cases the triangle's whole box is kept.
            float det = du.x * dv.y - du.y * dv.x;
            if (texture->wrap == WrapMode::Clamp && std::fabs(det) > 1e-12f) {
                Vec2 pb = b.position - a.position, pc = c.position - a.position;
                // Solves uv = a.uv + s * du + t * dv for s and t, then takes the same steps along
                // the position edges. Points outside the triangle are fine here, as the box is cut
                // afterwards.
                auto at = [&](float u, float v) {
                    float s = ((u - a.uv.x) * dv.y - (v - a.uv.y) * dv.x) / det;
                    float t = ((v - a.uv.y) * du.x - (u - a.uv.x) * du.y) / det;
                    return a.position + pb * s + pc * t;
                };
                // All four corners are mapped because a rotated or flipped picture can put any of
                // them at an extreme.
                Vec2 k[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
                x0 = std::max(x0, std::min({k[0].x, k[1].x, k[2].x, k[3].x}));
                x1 = std::min(x1, std::max({k[0].x, k[1].x, k[2].x, k[3].x}));
                y0 = std::max(y0, std::min({k[0].y, k[1].y, k[2].y, k[3].y}));
                y1 = std::min(y1, std::max({k[0].y, k[1].y, k[2].y, k[3].y}));
                // The changed texels land outside this triangle's box, so it adds nothing.
                if (x1 < x0 || y1 < y0) continue;
            }
            // Rounds outwards and adds a pixel on each side: x from 10.2 to 20.5 becomes 9 to 22,
            // a width of 13.
            int ix0 = int(std::floor(x0)) - 1, iy0 = int(std::floor(y0)) - 1;
            int ix1 = int(std::ceil(x1)) + 1, iy1 = int(std::ceil(y1)) + 1;
            out = out.united(PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0}.intersected(target));
        }
    }
    return out;
}

}  // namespace eng::ui
