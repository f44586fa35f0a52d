/*
 * Checks the comparison of two frames' draw lists, which answers either that the whole screen
 * changed or with a list of changed rectangles. Each test builds a before and an after list, hands
 * both to compare with one texture stamp per command and the screen rectangle, then reads whole()
 * and areas(). The areas are judged from both sides: what changed must lie inside them, and they
 * must not spread to places that stayed the same.
 */
#include "engine/gfx/frame_diff.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace {

eng::Quad quad(eng::Rect r, eng::Color tint = {1, 1, 1, 1}) {
    eng::Quad q;
    q.corners = eng::Quad::cornersOf(r);
    q.tint = tint;
    return q;
}

// Gives each command a default stamp. Both lists of a test get the same ones, so a difference can
// come only from the quads or the clear colour.
std::vector<eng::TextureStamp> noTextures(const eng::DrawList& l) {
    return std::vector<eng::TextureStamp>(l.commands().size());
}

// One area must hold the whole of r, edges included; an r spread over two neighbouring areas
// counts as not covered.
bool covered(const std::vector<eng::Rect>& areas, eng::Rect r) {
    for (const eng::Rect& a : areas)
        if (a.x <= r.x && a.y <= r.y && a.x + a.w >= r.x + r.w && a.y + a.h >= r.y + r.h) return true;
    return false;
}

bool touched(const std::vector<eng::Rect>& areas, eng::Vec2 p) {
    for (const eng::Rect& a : areas)
        if (a.contains(p)) return true;
    return false;
}

// Three small quads far apart on a 1000 x 1000 screen; each case draws its own between the first and
// the last.
TEST(FrameDiff, FindsWhereTheFrameChangedAndNoMore) {
    const eng::Rect a{10, 10, 50, 40}, b{500, 500, 60, 60}, c{900, 100, 40, 40};
    struct Case {
        const char* what;
        std::function<void(eng::DrawList&)> middle;
        // The two cases that expect true leave both lists below empty, so only the flag is checked
        // for them.
        bool whole;
        std::vector<eng::Rect> mustCover;
        std::vector<eng::Vec2> mustNotTouch;
    };
    const Case cases[] = {
        {"nothing", [&](eng::DrawList& l) { l.add(quad(b)); }, false, {}, {{30, 30}, {530, 530}}},
        {"one moves",
         [&](eng::DrawList& l) {
             // Overlaps the old place, 500 to 560 across against 520 to 580. Both must be covered,
             // since the pixels the quad left change too.
             l.add(quad({520, 510, 60, 60}));
         },
         false,
         {b, {520, 510, 60, 60}},
         {{30, 30}, {920, 120}}},
        {"one is put in",
         [&](eng::DrawList& l) {
             // The new quad pushes c from third to fourth command, while a and b keep their places
             // and must not be reported.
             l.add(quad(b)), l.add(quad({300, 300, 10, 10}));
         },
         false,
         {{300, 300, 10, 10}},
         {{530, 530}, {30, 30}}},
        {"the clear colour",
         [&](eng::DrawList& l) {
             l.setClearColor({1, 0, 0, 1}), l.add(quad(b));
         },
         true,
         {},
         {}},
        {"most of the screen",
         [&](eng::DrawList& l) {
             // The added quad fills 1000 x 800 of the 1000 x 1000 screen, 80 percent, and the
             // answer is then the whole screen.
             l.add(quad(b)), l.add(quad({0, 0, 1000, 800}));
         },
         true,
         {},
         {}},
    };
    for (const Case& k : cases) {
        eng::DrawList before, after;
        for (eng::DrawList* l : {&before, &after}) l->add(quad(a));
        before.add(quad(b));
        k.middle(after);
        for (eng::DrawList* l : {&before, &after}) l->add(quad(c));
        eng::FrameDiff diff;
        diff.compare(before, noTextures(before), after, noTextures(after), {0, 0, 1000, 1000});
        EXPECT_EQ(diff.whole(), k.whole) << k.what;
        for (const eng::Rect& r : k.mustCover) EXPECT_TRUE(covered(diff.areas(), r)) << k.what;
        for (eng::Vec2 p : k.mustNotTouch) EXPECT_FALSE(touched(diff.areas(), p)) << k.what;
    }
}

// Changes all over the screen: a few areas, apart from one another, that still hold every change.
TEST(FrameDiff, ManyChangesMakeAFewSeparateAreas) {
    eng::DrawList before, after;
    std::vector<eng::Rect> moved;
    // A step of 47 across is more than a quad's width of 20, so no two overlap, and the last x is
    // 19 * 47 = 893, inside the screen. The y wraps: i = 7 gives 917 % 900 = 17.
    for (int i = 0; i < 20; ++i) {
        eng::Rect r{float(i * 47 % 900), float(i * 131 % 900), 20, 20};
        before.add(quad(r, {1, 1, 1, 1}));
        after.add(quad(r, {1, 0, 0, 1}));
        moved.push_back(r);
    }
    eng::FrameDiff diff;
    diff.compare(before, noTextures(before), after, noTextures(after), {0, 0, 1000, 1000}, 1.0f);
    ASSERT_FALSE(diff.whole());
    EXPECT_LE(diff.areas().size(), std::size_t(eng::FrameDiff::kMostAreas));
    for (const eng::Rect& r : moved) EXPECT_TRUE(covered(diff.areas(), r));
    for (std::size_t i = 0; i < diff.areas().size(); ++i)
        for (std::size_t j = i + 1; j < diff.areas().size(); ++j) {
            const eng::Rect &p = diff.areas()[i], &q = diff.areas()[j];
            // The comparisons are strict, so areas that merely share an edge count as apart.
            EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h);
        }
}

// A picture with clear edges changes the screen only where its visible texels lie (a texel more
// around them), however it is turned; where its coordinates leave 0..1 they are clamped, so its
// whole quad counts; a wholly clear one changes nothing.
TEST(FrameDiff, APictureCountsOnlyWhereItIsNotClear) {
    // 20 x 10 texels, visible from (5, 2) to (15, 8); drawn 200 x 100 wide, 10 pixels a texel.
    std::vector<std::uint8_t> pixels(20 * 10 * 4, 0);
    // Sets alpha alone; the byte for texel (5, 2) is (2 * 20 + 5) * 4 + 3 = 183.
    for (int y = 2; y < 8; ++y)
        for (int x = 5; x < 15; ++x) pixels[std::size_t(y * 20 + x) * 4 + 3] = 255;
    // The decoder reads pixels by reference, so the vector has to outlive the decoding.
    eng::Texture sprite(20, 10, eng::Texture::Decoder([&] { return std::optional(pixels); }));
    eng::Texture clear(20, 10,
                       eng::Texture::Decoder([] { return std::optional(std::vector<std::uint8_t>(800)); }));
    sprite.load();
    clear.load();
    ASSERT_EQ(sprite.visibleBounds(), (eng::PixelRect{5, 2, 10, 6}));
    struct Case {
        const char* what;
        const eng::Texture* texture;
        float turn;  // degrees, about the quad's centre
        std::array<eng::Vec2, 4> uv;
        eng::Rect within;  // the changed areas lie inside (empty: there are none)
        std::vector<eng::Vec2> mustTouch;
    };
    const std::array<eng::Vec2, 4> plain{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // In the first case the centre goes from 500 to 504. The visible texels reach 50 pixels either
    // side, 60 with the extra texel, so the change spans 440 to 564; within leaves 4 more each
    // way, 436 to 568. The quarter turn swaps the two extents, and the third case takes the full
    // quad, 400 to 604.
    const Case cases[] = {
        {"moved", &sprite, 0, plain, {436, 506, 132, 88}, {{500, 550}}},
        {"turned a quarter", &sprite, 90, plain, {456, 486, 92, 128}, {{500, 550}}},
        {"coordinates past the edge",
         &sprite,
         0,
         {{{-0.5f, 0}, {1, 0}, {1, 1}, {-0.5f, 1}}},
         {396, 496, 212, 108},
         {{410, 550}}},
        {"wholly clear", &clear, 0, plain, {}, {}},
    };
    for (const Case& k : cases) {
        auto quadAt = [&](float x) {
            eng::Quad q = quad({x - 100, 500, 200, 100});
            q.texture = k.texture;
            q.uv = k.uv;
            // Replaces the corners set by quad() with ones built around the origin, so that the
            // turn is about the centre, which then lands on (x, 550).
            q.corners =
                eng::Quad::cornersOf({-100, -50, 200, 100}, eng::Affine2::trs({x, 550}, k.turn, {1, 1}));
            return q;
        };
        eng::DrawList before, after;
        before.add(quadAt(500));
        after.add(quadAt(504));
        const std::vector<eng::TextureStamp> stampsBefore{eng::stampOf(k.texture)},
            stampsAfter{eng::stampOf(k.texture)};
        eng::FrameDiff diff;
        diff.compare(before, stampsBefore, after, stampsAfter, {0, 0, 1000, 1000});
        ASSERT_FALSE(diff.whole()) << k.what;
        if (k.within.w <= 0) {
            EXPECT_TRUE(diff.areas().empty()) << k.what;
        }
        // Here covered works the other way round: within is the one area, and each reported
        // rectangle must fit inside it.
        for (const eng::Rect& a : diff.areas()) EXPECT_TRUE(covered({k.within}, a)) << k.what;
        for (eng::Vec2 p : k.mustTouch) EXPECT_TRUE(touched(diff.areas(), p)) << k.what;
    }
}

}  // namespace
