/*
 * Gathers quads and meshes into one shared vertex array and one index array, cut into commands
 * that each cover a consecutive run of indices. Both entry points reject what cannot be drawn
 * first, then get a command, append vertices and append indices shifted to where those vertices
 * landed. Only the last command can grow, so drawing order is kept.
 */
#include "engine/gfx/draw_list.hpp"

#include <algorithm>

namespace eng {

std::array<Vec2, 4> Quad::cornersOf(Rect r, const Affine2& m) {
    return {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
            m.apply({r.x, r.y + r.h})};
}

namespace {

// Whether anything of the points can show inside `clip` (cells scrolled out of view cost nothing then).
template <class Points, class Pos>
bool touches(const Rect& clip, const Points& points, Pos pos) {
    // Reads the first point unconditionally, so `points` must not be empty.
    float x0 = pos(points[0]).x, x1 = x0, y0 = pos(points[0]).y, y1 = y0;
    for (const auto& p : points) {
        Vec2 v = pos(p);
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // Strict comparisons: with a clip spanning x 0 to 100, a shape starting at x = 100 is out.
    return x1 > clip.x && x0 < clip.x + clip.w && y1 > clip.y && y0 < clip.y + clip.h;
}

}  // namespace

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

DrawCommand& DrawList::commandFor(const Texture* texture, const Rect* clip) {
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        bool sameClip = clip ? (last.clipped && last.clip == *clip) : !last.clipped;
        if (last.texture == texture && sameClip) return last;
    }
    DrawCommand c;
    c.texture = texture;
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    // Taken before the caller appends its indices, so the run starts at the current end.
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(c);
    return commands_.back();
}

void DrawList::add(const Quad& q) {
    if (q.clip &&
        (q.clip->w <= 0 || q.clip->h <= 0 || !touches(*q.clip, q.corners, [](Vec2 v) { return v; })))
        return;
    Color32 c = toColor32(q.tint);
    // Leaves before commandFor, which could otherwise add a command with no indices.
    if (c.a == 0) return;
    DrawCommand& cmd = commandFor(q.texture, q.clip);
    // With 8 vertices stored, base is 8 and the indices below become 11, 10, 9, 11, 9, 8.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) vertices_.push_back({q.corners[i], c, q.uv[i]});
    // Split along top-left to bottom-right: SDL's software renderer draws tiny textures
    // wrongly when the pair of triangles shares the other diagonal.
    for (std::uint32_t i : {3u, 2u, 1u, 3u, 1u, 0u}) indices_.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList::addMesh(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, const Rect* clip) {
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    if (indices.empty() || indices.size() % 3 != 0) return;
    // Checked before anything is appended, so a bad mesh leaves the list unchanged; passing also
    // proves `vertices` is not empty, which touches needs.
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return;
    if (clip && !touches(*clip, vertices, [](const Vertex& v) { return v.position; })) return;
    DrawCommand& cmd = commandFor(texture, clip);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint32_t i : indices) indices_.push_back(base + i);
    cmd.indexCount += static_cast<std::uint32_t>(indices.size());
}

}  // namespace eng
