#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gfx/draw_list.hpp"

namespace eng {

// The texture a draw command read, as it was when the list was filled (none: id 0), and where in it
// (texture coordinates) a texel may not be clear: outside that, its triangles leave the screen as it is.
struct TextureStamp {
    std::uint64_t id = 0, version = 0;
    Rect visible{0, 0, 1, 1};
    friend bool operator==(const TextureStamp& a, const TextureStamp& b) {
        return a.id == b.id && a.version == b.version;
    }
};
// The stamp of a texture as it is now (null: a command without one).
TextureStamp stampOf(const Texture* t);

// Where a frame's picture differs from the one drawn before it, found from the two draw lists: a few
// rectangles of the lists' screen (pixels, y up, on whole pixels), or the whole screen. A pixel outside
// them is covered by the same triangles, in the same order, reading the same texture versions, in
// both lists (or only by clear texels of those that differ), so it keeps its value. Steady frames
// allocate nothing.
class FrameDiff {
  public:
    static constexpr int kMostAreas = 6;

    // `beforeStamps` and `nowStamps` hold one stamp per command of their list. Whole when more than
    // `wholeShare` of the screen changed.
    void compare(const DrawList& before, std::span<const TextureStamp> beforeStamps, const DrawList& now,
                 std::span<const TextureStamp> nowStamps, Rect screen, float wholeShare = 0.5f);

    bool whole() const { return whole_; }
    // Empty and not whole: nothing changed.
    const std::vector<Rect>& areas() const { return areas_; }
    float changedPixels() const;

  private:
    struct Triangle {
        std::uint32_t command, first;  // the command and its first index in the list
    };
    void flatten(const DrawList& list, std::vector<Triangle>& out);
    void add(Rect r);
    // Where the triangle may change a pixel: its bounds, narrowed to its texture's visible part.
    static Rect bounds(const DrawList& list, std::span<const TextureStamp> stamps, const Triangle& t);

    std::vector<Triangle> before_, now_;
    std::vector<Rect> areas_;
    Rect screen_;
    bool whole_ = true;
};

}  // namespace eng
