#include "engine/ui/soft_raster.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

struct Texel {
    float r, g, b, a;
};

Texel fetch(const Texture& t, int x, int y) {
    x = std::clamp(x, 0, t.width() - 1);
    y = std::clamp(y, 0, t.height() - 1);
    const std::uint8_t* p = t.data().data() + (std::size_t(y) * t.width() + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Texel sample(const Texture& t, float u, float v) {
    if (t.wrap == WrapMode::Repeat) {
        u -= std::floor(u);
        v -= std::floor(v);
    }
    float fx = u * t.width() - 0.5f, fy = v * t.height() - 0.5f;
    if (t.filter == FilterMode::Point) return fetch(t, int(std::floor(fx + 0.5f)), int(std::floor(fy + 0.5f)));
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    Texel a = fetch(t, x0, y0), b = fetch(t, x0 + 1, y0), c = fetch(t, x0, y0 + 1), d = fetch(t, x0 + 1, y0 + 1);
    // Weighted by alpha so that transparent texels do not bleed their colour.
    float w[4] = {(1 - ax) * (1 - ay) * a.a, ax * (1 - ay) * b.a, (1 - ax) * ay * c.a, ax * ay * d.a};
    float alpha = w[0] + w[1] + w[2] + w[3];
    if (alpha <= 0) return {0, 0, 0, 0};
    return {(w[0] * a.r + w[1] * b.r + w[2] * c.r + w[3] * d.r) / alpha,
            (w[0] * a.g + w[1] * b.g + w[2] * c.g + w[3] * d.g) / alpha,
            (w[0] * a.b + w[1] * b.b + w[2] * c.b + w[3] * d.b) / alpha, alpha};
}

void blend(std::uint8_t* p, Texel s) {
    float da = p[3] / 255.0f;
    float oa = s.a + da * (1 - s.a);
    if (oa <= 0) return;
    auto mix = [&](float src, std::uint8_t dst) {
        return (src * s.a + dst / 255.0f * da * (1 - s.a)) / oa;
    };
    p[0] = toByte(mix(s.r, p[0]) + 0.5f / 255);
    p[1] = toByte(mix(s.g, p[1]) + 0.5f / 255);
    p[2] = toByte(mix(s.b, p[2]) + 0.5f / 255);
    p[3] = toByte(oa + 0.5f / 255);
}

void triangle(Texture& target, const Texture* tex, const Vertex& v0, const Vertex& v1, const Vertex& v2,
              const Rect* clip) {
    float x0 = std::min({v0.position.x, v1.position.x, v2.position.x});
    float x1 = std::max({v0.position.x, v1.position.x, v2.position.x});
    float y0 = std::min({v0.position.y, v1.position.y, v2.position.y});
    float y1 = std::max({v0.position.y, v1.position.y, v2.position.y});
    if (clip) {
        x0 = std::max(x0, clip->x), x1 = std::min(x1, clip->x + clip->w);
        y0 = std::max(y0, clip->y), y1 = std::min(y1, clip->y + clip->h);
    }
    int ix0 = std::max(0, int(std::floor(x0))), ix1 = std::min(target.width() - 1, int(std::ceil(x1)));
    int iy0 = std::max(0, int(std::floor(y0))), iy1 = std::min(target.height() - 1, int(std::ceil(y1)));
    Vec2 a = v0.position, b = v1.position, c = v2.position;
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-8f) return;
    float inv = 1.0f / area;
    auto color = [](Color32 k) { return Texel{k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, k.a / 255.0f}; };
    Texel c0 = color(v0.color), c1 = color(v1.color), c2 = color(v2.color);
    for (int y = iy0; y <= iy1; ++y) {
        float py = y + 0.5f;
        if (clip && (py < clip->y || py >= clip->y + clip->h)) continue;
        std::uint8_t* row = target.data().data() + std::size_t(y) * target.width() * 4;
        for (int x = ix0; x <= ix1; ++x) {
            float px = x + 0.5f;
            if (clip && (px < clip->x || px >= clip->x + clip->w)) continue;
            float w1 = ((px - a.x) * (c.y - a.y) - (py - a.y) * (c.x - a.x)) * inv;
            float w2 = ((b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x)) * inv;
            float w0 = 1 - w1 - w2;
            constexpr float e = -1e-5f;
            if (w0 < e || w1 < e || w2 < e) continue;
            Texel k{c0.r * w0 + c1.r * w1 + c2.r * w2, c0.g * w0 + c1.g * w1 + c2.g * w2,
                    c0.b * w0 + c1.b * w1 + c2.b * w2, c0.a * w0 + c1.a * w1 + c2.a * w2};
            if (tex) {
                float u = v0.uv.x * w0 + v1.uv.x * w1 + v2.uv.x * w2;
                float v = v0.uv.y * w0 + v1.uv.y * w1 + v2.uv.y * w2;
                Texel t = sample(*tex, u, v);
                k = {k.r * t.r, k.g * t.g, k.b * t.b, k.a * t.a};
            }
            if (k.a <= 0) continue;
            blend(row + std::size_t(x) * 4, k);
        }
    }
}

}  // namespace

void rasterize(const DrawList& list, Texture& target) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const DrawCommand& cmd : list.commands()) {
        const Rect* clip = cmd.clipped ? &cmd.clip : nullptr;
        for (std::uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3)
            triangle(target, cmd.texture, verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]], clip);
    }
}

void applyMask(Texture& target, const Texture& mask) {
    bool same = mask.width() == target.width() && mask.height() == target.height();
    for (int y = 0; y < target.height(); ++y) {
        std::uint8_t* row = target.data().data() + std::size_t(y) * target.width() * 4;
        for (int x = 0; x < target.width(); ++x) {
            float m = same ? mask.data()[(std::size_t(y) * mask.width() + x) * 4 + 3] / 255.0f
                           : sample(mask, (x + 0.5f) / target.width(), (y + 0.5f) / target.height()).a;
            row[x * 4 + 3] = std::uint8_t(std::lround(row[x * 4 + 3] * m));
        }
    }
}

}  // namespace eng::ui
