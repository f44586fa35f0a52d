#include "engine/gfx/frame_diff.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

eng::Quad quad(eng::Rect r, eng::Color tint = {1, 1, 1, 1}) {
    eng::Quad q;
    q.corners = eng::Quad::cornersOf(r);
    q.tint = tint;
    return q;
}

std::vector<eng::TextureStamp> noTextures(const eng::DrawList& l) {
    return std::vector<eng::TextureStamp>(l.commands().size());
}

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
        bool whole;
        std::vector<eng::Rect> mustCover;
        std::vector<eng::Vec2> mustNotTouch;
    };
    const Case cases[] = {
        {"nothing", [&](eng::DrawList& l) { l.add(quad(b)); }, false, {}, {{30, 30}, {530, 530}}},
        {"one moves",
         [&](eng::DrawList& l) {
             l.add(quad({520, 510, 60, 60}));
         },
         false,
         {b, {520, 510, 60, 60}},
         {{30, 30}, {920, 120}}},
        {"one is put in",
         [&](eng::DrawList& l) {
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
            EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h);
        }
}

}  // namespace
