/*
 * Draws UI pictures and text as textured quads, or as a triangle fan for a partly filled radial
 * image. Sprite and Label each cache a texture along with the name, or the text and style, it was
 * made from; a comparison on the next prepare or picture request notices a change, not the write
 * to the field. An image's draw gets its texture through picture(), which for a sprite may still
 * load it there. A label's draw uses only what prepareDraw left behind, so that call has to come
 * first.
 */
#include "engine/ui/widget.hpp"

#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

namespace eng::ui {

void ImageWidget::makePixelPerfect() {
    // Without a picture the widget keeps the size it had.
    if (const Texture* t = picture()) size = {float(t->width()), float(t->height())};
}

namespace {

// A point on the border of the unit square [-1, 1]^2 in the direction of `degrees`.
Vec2 squareBorder(float degrees) {
    float r = degrees * 3.14159265358979f / 180.0f;
    float x = std::cos(r), y = std::sin(r);
    // Dividing by the larger coordinate pushes the point on the circle out to the square: at 45
    // degrees (0.707, 0.707) becomes (1, 1). The divisor cannot fall below about 0.707, so it is
    // never zero.
    float m = std::max(std::fabs(x), std::fabs(y));
    return {x / m, y / m};
}

void drawRadial(render::DrawSink& sink, const Texture* tex, Rect r, float amount, bool clockwise,
                Color32 color, const render::DrawState& s) {
    // Twelve vertices are the centre and up to eleven border points, which make at most ten
    // triangles, hence 30 indices.
    std::array<Vertex, 12> v;
    std::array<std::uint32_t, 30> idx;
    Vec2 c = r.center();
    auto vertexAt = [&](Vec2 d) {
        Vec2 local{c.x + d.x * r.w * 0.5f, c.y + d.y * r.h * 0.5f};
        return Vertex{s.toTarget.apply(local), color, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f}};
    };
    std::size_t n = 0;
    v[n++] = {s.toTarget.apply(c), color, {0.5f, 0.5f}};
    // Angles grow counterclockwise from the right with y upwards, so a clockwise sweep is negative
    // and the top is 90.
    float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    float start = 90, end = 90 + sweep;
    v[n++] = vertexAt(squareBorder(start));
    // The square's corners lie at 45 + 90k degrees; the fan must pass through every one it sweeps.
    for (int k = 0; k < 8 && n < 11; ++k) {
        // Corners come in the order the sweep meets them, so the first one outside ends the
        // search. Clockwise at amount 0.5 the end is -90: 45 and -45 are added, -135 stops the
        // loop. A corner exactly at the end is left out, as the end vertex covers it.
        float a = clockwise ? 45.0f - 90.0f * float(k) : 135.0f + 90.0f * float(k);
        bool inside = clockwise ? (a < start && a > end) : (a > start && a < end);
        if (!inside) break;
        v[n++] = vertexAt(squareBorder(a));
    }
    v[n++] = vertexAt(squareBorder(end));
    std::size_t m = 0;
    // Each triangle joins the centre, vertex 0, to two neighbouring border points.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        idx[m++] = 0;
        idx[m++] = std::uint32_t(i);
        idx[m++] = std::uint32_t(i + 1);
    }
    sink.mesh(tex, std::span<const Vertex>(v.data(), n), std::span<const std::uint32_t>(idx.data(), m),
              s.clip);
}

}  // namespace

void ImageWidget::draw(render::DrawSink& sink, const render::DrawState& s) const {
    float amount = fill == FillMethod::None ? 1.0f : fillAmount_;
    if (amount <= 0) return;
    Rect r = localRect();
    Quad q;
    q.texture = picture();
    q.tint = drawColor(s);
    q.clip = s.clip;
    // A full radial fill skips the fan and is drawn as the plain quad below.
    if (fill == FillMethod::Radial && amount < 1) {
        drawRadial(sink, q.texture, r, amount, fillClockwise, toColor32(q.tint), s);
        return;
    }
    if (fill == FillMethod::Horizontal && amount < 1) {
        // The rectangle and the texture coordinates are cut by the same share, so the picture is
        // uncovered and not squeezed. A 100 wide centred widget at 0.25 from the end covers x 25
        // to 50 and u 0.75 to 1.
        float w = r.w * amount;
        if (fillFromEnd) {
            r.x += r.w - w;
            q.uv = {{{1 - amount, 0}, {1, 0}, {1, 1}, {1 - amount, 1}}};
        } else {
            q.uv = {{{0, 0}, {amount, 0}, {amount, 1}, {0, 1}}};
        }
        r.w = w;
    } else if (fill == FillMethod::Vertical && amount < 1) {
        float h = r.h * amount;
        if (fillFromEnd) {
            r.y += r.h - h;
            q.uv = {{{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}}};
        } else {
            q.uv = {{{0, 0}, {1, 0}, {1, amount}, {0, amount}}};
        }
        r.h = h;
    }
    q.corners = Quad::cornersOf(r, s.toTarget);
    sink.quad(q);
}

void Sprite::setSpriteName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    looked_ = false;
}

void Sprite::resolve() const {
    if (looked_ && resolved_ == name_) return;
    // Noted before the lookup, so a missing name warns once and is not searched for again on every
    // draw.
    looked_ = true;
    resolved_ = name_;
    texture_.reset();
    if (name_.empty()) return;
    Resources& res = object().world().resources();
    std::string path = "UI/" + name_;
    if (res.pictureFile(path).empty()) {
        logWarning("Missing sprite: " + name_ + " (" + object().path() + ")");
        return;
    }
    texture_ = res.loadTexture(path);
}

const Texture* Sprite::picture() const {
    resolve();
    return texture_.get();
}

void Label::prepareDraw() {
    TextStyle style;
    style.pixelSize = fontSize;
    style.color = {1, 1, 1, 1};  // the widget's colour tints it, so a colour change costs no raster
    style.bold = bold;
    style.wrapWidth = wrapWidth;
    style.align = align;
    bool same = rendered_ && renderedText_ == text && renderedStyle_.pixelSize == style.pixelSize &&
                renderedStyle_.bold == style.bold && renderedStyle_.wrapWidth == style.wrapWidth &&
                renderedStyle_.align == style.align;
    if (same) return;
    // Remembered before rasterising, so a failed attempt is not repeated until the text or style
    // changes.
    rendered_ = true;
    renderedText_ = text;
    renderedStyle_ = style;
    texture_.reset();
    // An empty text has no texture and so is not drawn, but the label keeps its last size.
    if (text.empty()) return;
    auto* raster = object().world().service<TextRasterizer>();
    if (!raster) {
        logWarning("No text rasterizer: the label " + object().path() + " shows nothing");
        return;
    }
    texture_ = raster->render(text, style);
    if (texture_) size = {float(texture_->width()), float(texture_->height())};
}

void Label::draw(render::DrawSink& sink, const render::DrawState& s) const {
    if (!texture_) return;
    Quad q;
    q.texture = texture_.get();
    q.tint = drawColor(s);
    q.clip = s.clip;
    q.corners = Quad::cornersOf(localRect(), s.toTarget);
    sink.quad(q);
}

}  // namespace eng::ui
