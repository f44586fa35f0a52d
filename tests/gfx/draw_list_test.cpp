/*
 * Checks how a draw list turns quads and meshes into vertices, indices and draw commands.
 * Neighbours with the same texture and clip share a command, drawing order is kept, and invisible
 * or malformed input adds nothing. The first three tests feed it through the quad helper; the last
 * checks the corner computation that helper relies on.
 */
#include "engine/gfx/draw_list.hpp"

#include <gtest/gtest.h>

namespace {

eng::Quad quad(const eng::Texture* t, eng::Rect r, const eng::Rect* clip = nullptr) {
    eng::Quad q;
    q.texture = t;
    q.corners = eng::Quad::cornersOf(r);
    q.clip = clip;
    return q;
}

TEST(DrawList, MergesRunsOfTheSameTextureAndClipOnly) {
    eng::Texture a(2, 2), b(2, 2);
    // `sameClip` has equal values at another address, so merging must compare the rectangles and
    // not the pointers.
    eng::Rect clip{0, 0, 10, 10}, sameClip = clip, otherClip{1, 0, 10, 10};
    eng::DrawList list;
    list.add(quad(&a, {0, 0, 1, 1}));
    list.add(quad(&a, {1, 0, 1, 1}));
    list.add(quad(&b, {2, 0, 1, 1}));
    list.add(quad(&a, {3, 0, 1, 1}));  // back to a: order must hold, so a new run
    list.add(quad(&a, {4, 0, 1, 1}, &clip));
    list.add(quad(&a, {5, 0, 1, 1}, &sameClip));
    list.add(quad(&a, {6, 0, 1, 1}, &otherClip));
    list.add(quad(nullptr, {7, 0, 1, 1}, &otherClip));

    struct Run {
        const eng::Texture* texture;
        bool clipped;
        std::uint32_t first, count;
    };
    // A quad takes six indices: the first two merge into 12, so the next command starts at 12, and
    // so on up to 48.
    std::vector<Run> want{{&a, false, 0, 12}, {&b, false, 12, 6}, {&a, false, 18, 6},
                          {&a, true, 24, 12}, {&a, true, 36, 6},  {nullptr, true, 42, 6}};
    ASSERT_EQ(list.commands().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& c = list.commands()[i];
        EXPECT_EQ(c.texture, want[i].texture) << i;
        EXPECT_EQ(c.clipped, want[i].clipped) << i;
        EXPECT_EQ(c.firstIndex, want[i].first) << i;
        EXPECT_EQ(c.indexCount, want[i].count) << i;
    }
    EXPECT_EQ(list.commands()[4].clip, otherClip);
    // The seventh quad's corners, by its indices.
    const auto& v = list.vertices();
    // Six quads come before it, so its indices begin at 6 * 6 = 36.
    const auto& idx = list.indices();
    EXPECT_EQ(v[idx[36]].position, (eng::Vec2{6, 1}));
    EXPECT_EQ(v[idx[38]].position, (eng::Vec2{7, 0}));
}

TEST(DrawList, DropsWhatCannotBeSeenOrIsMalformed) {
    eng::DrawList list;
    eng::Rect empty{5, 5, 0, 10};
    list.add(quad(nullptr, {0, 0, 4, 4}, &empty));
    eng::Quad clear = quad(nullptr, {0, 0, 4, 4});
    clear.tint.a = 0;
    list.add(clear);
    std::vector<eng::Vertex> tri{
        {{0, 0}, {255, 0, 0, 255}, {}}, {{4, 0}, {255, 0, 0, 255}, {}}, {{0, 4}, {255, 0, 0, 255}, {}}};
    // Index 3 is one past the three vertices, and two indices make no triangle.
    std::vector<std::uint32_t> outOfRange{0, 1, 3}, notTriangles{0, 1};
    list.addMesh(nullptr, tri, outOfRange);
    list.addMesh(nullptr, tri, notTriangles);
    // Wholly outside the clip rectangle (a cell scrolled away), even when merely touching its edge.
    eng::Rect view{10, 10, 20, 20};
    std::vector<std::uint32_t> all{0, 1, 2};
    list.addMesh(nullptr, tri, all, &view);
    // The view ends at 10 + 20 = 30, where this quad begins; the next ends at y = -5 + 15 = 10,
    // where the view begins.
    list.add(quad(nullptr, {30, 12, 5, 5}, &view));
    list.add(quad(nullptr, {12, -5, 5, 15}, &view));
    eng::Quad turned = quad(nullptr, {}, &view);
    // Unturned, the square ends at 6.5 + 3 = 9.5, outside the view. Turned by 45 degrees its
    // corner reaches 6.5 + 3 * 1.414, about 10.74, so culling must use the transformed corners.
    turned.corners = eng::Quad::cornersOf({-3, -3, 6, 6}, eng::Affine2::trs({6.5f, 20}, 45, {1, 1}));
    list.add(turned);  // only turned does its corner reach past x = 10: drawn
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 6u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.vertices().empty());

    list.add(quad(nullptr, {0, 0, 1, 1}));
    std::vector<std::uint32_t> ok{2, 1, 0};
    list.addMesh(nullptr, tri, ok);
    ASSERT_EQ(list.commands().size(), 1u);  // a mesh joins the solid quads before it
    EXPECT_EQ(list.indices()[6], 4u + 2u);  // mesh indices follow the quad's four vertices
}

TEST(DrawList, ClearKeepsItsBuffers) {
    eng::Texture t(1, 1);
    eng::DrawList list;
    auto fill = [&] {
        for (int i = 0; i < 200; ++i) {
            // A different clip each time prevents merging, so the command buffer grows to 200
            // entries too.
            eng::Rect clip{float(i), 0, 5, 5};
            list.add(quad(i % 2 ? &t : nullptr, {float(i), 0, 1, 1}, &clip));
        }
    };
    fill();
    const auto* v = list.vertices().data();
    const auto* c = list.commands().data();
    list.clear();
    EXPECT_TRUE(list.empty());
    fill();
    // The same address after an equal refill means that clear kept the storage and nothing was
    // reallocated.
    EXPECT_EQ(list.vertices().data(), v);
    EXPECT_EQ(list.commands().data(), c);
}

TEST(DrawList, CornersFollowTheTransform) {
    // A quarter turn takes (x, y) to (-y, x): corner (-2, -1) becomes (1, -2), and moved by (10,
    // 20) it is (11, 18).
    auto c = eng::Quad::cornersOf({-2, -1, 4, 2}, eng::Affine2::trs({10, 20}, 90, {1, 1}));
    eng::Vec2 want[4] = {{11, 18}, {11, 22}, {9, 22}, {9, 18}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, want[i].x, 1e-5) << i;
        EXPECT_NEAR(c[i].y, want[i].y, 1e-5) << i;
    }
}

}  // namespace
