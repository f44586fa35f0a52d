#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/data_provider.hpp"
#include "game/scene/decoration_hand_layout.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

TEST(HandLayoutFile, CentresAreTurnedIntoThePicturesOwnSpaceAndBadLinesAreSkipped) {
    eng::Log::Capture log;
    HandLayout l = parseHandLayout(
        "# comment\n"
        "nail 2 450 200 60 120 5\n"
        "size 900 1000\n"  // a size after the places still counts
        "ring 4 100 900 80 40 -20\n"
        "nail 7 1 1 1 1 0\n"
        "ring 1 10 10 -3 4 0\n"
        "nail 3 oops\n"
        "stone 0 1 1 1 1 0\n");
    EXPECT_TRUE(l.nails[2].found);
    EXPECT_EQ(l.nails[2].centre, eng::Vec2(0, 300));
    EXPECT_EQ(l.nails[2].size, eng::Vec2(60, 120));
    EXPECT_FLOAT_EQ(l.nails[2].angle, 5);
    EXPECT_EQ(l.rings[4].centre, eng::Vec2(-350, -400));
    EXPECT_FALSE(l.nails[3].found);
    EXPECT_FALSE(l.rings[1].found);
    EXPECT_EQ(log.count("is not read"), 4);
    EXPECT_TRUE(log.contains("Hand layout: nail 0 has no place"));
}

TEST(HandLayoutFile, TheBakedFileNamesEveryNailAndRing) {
    eng::Log::Capture log;
    eng::Resources res(eng::defaultResourceRoot());
    HandLayout l = loadHandLayout(res);
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(l.nails[k].found) << k;
        EXPECT_TRUE(l.rings[k].found) << k;
    }
    EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
}

class HandScene : public MenuRun {};

namespace {

// A pointing finger's picture on the screen, in pixels: its four corners, at one end of its bob.
struct Hint {
    std::string path;
    std::array<eng::Vec2, 4> corners;
};

// The pointing fingers shown under `o`, each at both ends of its bob.
void hintsShown(eng::World& w, eng::Object& o, std::vector<Hint>& out) {
    if (!o.activeInHierarchy()) return;
    auto* sprite = o.getComponent<eng::ui::Sprite>();
    auto* bob = o.getComponent<eng::ui::TweenPosition>();
    if (sprite && bob && sprite->spriteName() == "hint_finger" && o.parent()) {
        const eng::Affine2 toScreen = eng::ui::worldToScreen(w) * o.parent()->worldMatrix();
        const eng::Vec2 half = sprite->size * 0.5f;
        for (eng::Vec3 p : {bob->from, bob->to}) {
            const eng::Affine2 m = toScreen * eng::Affine2::trs({p.x, p.y}, o.localRotation(),
                                                                {o.localScale().x, o.localScale().y});
            out.push_back({o.path(),
                           {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}),
                            m.apply({half.x, half.y}), m.apply({-half.x, half.y})}});
        }
    }
    for (eng::Object* c : o.children()) hintsShown(w, *c, out);
}

// Whether the turned picture and the upright rectangle share more than a pixel: apart along no
// axis of either.
bool overlap(const Hint& h, eng::Rect r) {
    const std::array<eng::Vec2, 4> box{
        {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}};
    const eng::Vec2 e1 = h.corners[1] - h.corners[0], e2 = h.corners[3] - h.corners[0];
    for (eng::Vec2 axis :
         {eng::Vec2{1, 0}, eng::Vec2{0, 1}, eng::Vec2{-e1.y, e1.x}, eng::Vec2{-e2.y, e2.x}}) {
        const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
        auto span = [&](const std::array<eng::Vec2, 4>& pts) {
            float lo = 1e30f, hi = -1e30f;
            for (eng::Vec2 p : pts) {
                const float d = (p.x * axis.x + p.y * axis.y) / len;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
            return std::pair{lo, hi};
        };
        const auto [a0, a1] = span(h.corners);
        const auto [b0, b1] = span(box);
        if (std::min(a1, b1) - std::max(a0, b0) <= 1) return false;
    }
    return true;
}

}  // namespace

class HandHints : public HandScene, public ::testing::WithParamInterface<std::pair<int, int>> {};

// A hint points at what to touch and covers nothing a finger may want: no cell of a list, no
// button. Only the hand's own hints lie over the hand, whose fingers and nails they point at.
TEST_P(HandHints, NoPointingFingerCoversAListOrAButtonAtAnyStep) {
    const auto [width, height] = GetParam();
    world_->setScreenSize(width, height);
    agree();
    nav().pushPanel(GameState::HandDecorationPanel);
    frames(2);
    const std::string lists = "HandDecorationPanel/CompletePanelThings/LeftBar/";
    auto look = [&](const std::string& step) {
        frames(2);
        std::vector<Hint> hints;
        hintsShown(*world_, *find("HandDecorationPanel"), hints);
        EXPECT_FALSE(hints.empty()) << step << ": no hint shows";
        for (const Hint& h : hints)
            for (const eng::ui::TouchTarget& t : eng::ui::touchTargets(*world_)) {
                const bool ownHand = h.path.find("/Stage/Hand/") != std::string::npos &&
                                     (t.path.find("/Nails/") != std::string::npos ||
                                      t.path.find("/Fingers/") != std::string::npos);
                EXPECT_TRUE(ownHand || !overlap(h, t.screen))
                    << step << ": " << h.path << " covers " << t.path;
            }
    };
    auto tap = [&](const std::string& path) { click(lists + path); };
    look("the first look");
    for (int tab : {1, 3, 2}) {
        tap("Tabs/" + std::to_string(tab));
        look("list " + std::to_string(tab));
    }
    tap("SubItemsGrid/RingsList/Scroll/Rings/Ring4");
    look("a ring chosen");
    tap("Tabs/0");
    look("the nail shapes");
    tap("SubItemsGrid/NailShapesList/Scroll/NailShapes/NailShape3");
    look("a nail shape chosen");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HandHints,
                         ::testing::Values(std::pair{2048, 1536}, std::pair{1920, 1200},
                                           std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2340, 1080},
                                           std::pair{2560, 1080}, std::pair{1024, 768},
                                           std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST_F(HandScene, ListsHoldTheCatalogueInOrderUnderTheirFolders) {
    agree();
    nav().pushPanel(GameState::HandDecorationPanel);
    frames(2);
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->subScrollViews.size(), 4u);
    const ItemDictionary tables[] = {
        DataProvider::getNailsDictionary(), DataProvider::getSkinShadesDictionary(),
        DataProvider::getRingsDictionary(), DataProvider::getBackgroundsDictionary()};
    const char* folders[] = {"NailShapes", "SkinShades", "Rings", "Backgrounds"};
    for (int c = 0; c < 4; ++c) {
        eng::Object* cells = hand->subScrollViews[c]->findDescendant(folders[c]);
        ASSERT_TRUE(cells) << folders[c];
        ASSERT_EQ(cells->childCount(), static_cast<int>(tables[c].size())) << folders[c];
        int n = 0;
        for (const auto& [key, item] : tables[c]) {
            eng::Object* cell = cells->child(n++);
            EXPECT_EQ(cell->name(), key);
            auto* picture = cell->findChild("Picture")->getComponent<eng::ui::TextureWidget>();
            EXPECT_TRUE(picture->texture()) << key;
        }
    }

    // Five nails, each a shape-cut panel around its container, paint, pattern and one gem container.
    ASSERT_EQ(hand->nailContainer.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        eng::Object& container = hand->nailContainer[k]->object();
        auto* clip = container.parent()->getComponent<eng::ui::Panel>();
        ASSERT_TRUE(clip) << k;
        EXPECT_TRUE(clip->masked());
        EXPECT_EQ(container.parent()->name(), std::to_string(k));
        EXPECT_TRUE(hand->nailTexture[k]->object().isDescendantOf(&container));
        // The bare nail over the whole box, cut by the shape's mask, the round one to begin with.
        EXPECT_EQ(hand->nailTexture[k]->texture()->name(), "NailBlank");
        EXPECT_EQ(clip->clipTexture()->name(), "NailShape1");
        EXPECT_TRUE(hand->pattrenTexture[k]->object().isDescendantOf(&container));
        EXPECT_FALSE(hand->pattrenTexture[k]->texture());
        EXPECT_EQ(hand->gemParent[k]->childCount(), 1);
    }
    EXPECT_EQ(hand->fingerContainer.size(), 5u);
    EXPECT_EQ(hand->screenTextures[1]->object().ref(), hand->handTxt);
    EXPECT_FALSE(hand->isolatedFingerScene->activeSelf());
}

namespace {

bool overlapping(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const eng::Rect& r, eng::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace

TEST(HandTouchAreas, OnTheBakedHandNoTwoAreasOverlapAndEachHoldsItsOwnPlace) {
    eng::Resources res(eng::defaultResourceRoot());
    const HandLayout l = loadHandLayout(res);
    const float side = 162;
    const HandTouchAreas a = handTouchAreas(l, side);
    std::vector<eng::Rect> all(a.nails.begin(), a.nails.end());
    all.insert(all.end(), a.fingers.begin(), a.fingers.end());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlapping(all[i], all[j])) << "areas " << i << " and " << j;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Every area is a fingertip wide and tall: a nail's over its nail, a finger's over its
        // ring and up the finger, below the nails.
        EXPECT_GE(a.nails[k].w, side - 0.01f);
        EXPECT_GE(a.nails[k].h, side - 0.01f);
        EXPECT_TRUE(holds(a.nails[k], l.nails[k].centre));
        EXPECT_FLOAT_EQ(a.fingers[k].w, side);
        EXPECT_GE(a.fingers[k].h, side - 0.01f);
        EXPECT_TRUE(holds(a.fingers[k], l.rings[k].centre));
    }
}

TEST(HandTouchAreas, CloseNeighboursGiveWayWholeAndFingersRunUpToTheirNails) {
    HandLayout l;
    for (int k = 0; k < 5; ++k) {
        // Far apart, except nails 1 and 2 side by side and rings 2, 3 and 4 closer than a side.
        l.nails[k].centre = {k * 400.0f, 300};
        l.nails[k].size = {60, 120};
        l.rings[k].centre = {k * 400.0f, -300};
    }
    l.nails[0].centre = {0, 0};
    l.nails[2].centre = {500, 310};
    l.rings[2].centre = {1100, -300};
    l.rings[3].centre = {1200, -300};
    l.rings[4].centre = {1300, -290};
    const HandTouchAreas a = handTouchAreas(l, 150);
    // Nails 400 and 500 apart by 100 across: each moves 25 away from the other.
    EXPECT_FLOAT_EQ(a.nails[1].x, 400 - 75 - 25);
    EXPECT_FLOAT_EQ(a.nails[2].x, 500 - 75 + 25);
    EXPECT_FLOAT_EQ(a.nails[2].w, 150);
    // Rings 100 apart share a row of whole areas centred as a group on theirs: 975 to 1425.
    EXPECT_FLOAT_EQ(a.fingers[2].x, 975);
    EXPECT_FLOAT_EQ(a.fingers[3].x, a.fingers[2].x + 150);
    EXPECT_FLOAT_EQ(a.fingers[4].x, a.fingers[3].x + 150);
    EXPECT_FLOAT_EQ(a.fingers[4].w, 150);
    // A finger reaches up to its nail's area, 75 below the nail, or three sides at most.
    EXPECT_FLOAT_EQ(a.fingers[0].y, -375);
    EXPECT_FLOAT_EQ(a.fingers[0].y + a.fingers[0].h, -75);
    EXPECT_FLOAT_EQ(a.fingers[3].h, 3 * 150);
}

TEST(HandTouchAreas, ASlantedNailsAreaHoldsTheWholeNail) {
    HandLayout l;
    for (int k = 0; k < 5; ++k) {
        l.nails[k].centre = {k * 500.0f, 300};
        l.nails[k].size = {80, 160};
        l.rings[k].centre = {k * 500.0f, -300};
    }
    l.nails[0].angle = 45;
    const HandTouchAreas a = handTouchAreas(l, 150);
    // Turned by 45 degrees, an 80 by 160 nail is about 170 wide and tall.
    EXPECT_NEAR(a.nails[0].w, 240 / std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(a.nails[0].h, 240 / std::sqrt(2.0f), 0.01f);
    EXPECT_FLOAT_EQ(a.nails[1].w, 150);
}

// Held upright the hand cannot grow wider than the screen, so its nails are drawn larger: each at
// least a fingertip wide across the nail as drawn, and wholly inside its own touch area.
TEST_F(HandScene, UprightTheHandsNailsAreDrawnAFingertipWideInsideTheirTouchAreas) {
    agree();
    nav().pushPanel(GameState::HandDecorationPanel);
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        world_->setScreenSize(width, height);
        frames(2);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(eng::viewOf(*world_).upright) << size;
        const std::vector<eng::ui::TouchTarget> targets = eng::ui::touchTargets(*world_);
        for (int k = 0; k < 5; ++k) {
            const std::string path = "HandDecorationPanel/CompletePanelThings/Stage/Hand/Nails/" +
                                     std::to_string(k) + "/NailContainer";
            eng::Object* nail = find(path);
            ASSERT_NE(nail, nullptr) << path;
            const eng::Vec2 half = nail->getComponent<eng::ui::TextureWidget>()->size * 0.5f;
            const eng::Affine2 m = eng::ui::worldToScreen(*world_) * nail->worldMatrix();
            const eng::Vec2 across = m.apply({half.x, 0}) - m.apply({-half.x, 0});
            EXPECT_GE(std::hypot(across.x, across.y), 140.0f) << size << " nail " << k;
            const auto area =
                std::find_if(targets.begin(), targets.end(),
                             [&](const eng::ui::TouchTarget& t) { return t.path.ends_with(path); });
            ASSERT_NE(area, targets.end()) << path;
            const eng::Rect r = area->screen;
            // The nail's rounded outline, as the ellipse inside its box.
            for (int step = 0; step < 16; ++step) {
                const float t = float(step) * 3.14159265f / 8;
                const eng::Vec2 c = m.apply({half.x * std::cos(t), half.y * std::sin(t)});
                EXPECT_TRUE(c.x >= r.x - 1 && c.x <= r.x + r.w + 1 && c.y >= r.y - 1 && c.y <= r.y + r.h + 1)
                    << size << " nail " << k << " is drawn outside its touch area at " << c.x << "," << c.y;
            }
        }
    }
}
