#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/data_provider.hpp"
#include "game/scene/decoration_hand_layout.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "tests/support/menu_fixture.hpp"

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

TEST_F(HandScene, ListsHoldTheCatalogueInOrderUnderTheirFolders) {
    agree();
    nav().PushPanel(GameState::HandDecorationPanel);
    frames(2);
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    ASSERT_TRUE(hand);
    ASSERT_EQ(hand->SubScrollViews.size(), 4u);
    const ItemDictionary tables[] = {
        DataProvider::GetNailsDictionary(), DataProvider::GetSkinShadesDictionary(),
        DataProvider::GetRingsDictionary(), DataProvider::GetBackgroundsDictionary()};
    const char* folders[] = {"NailShapes", "SkinShades", "Rings", "Backgrounds"};
    for (int c = 0; c < 4; ++c) {
        eng::Object* cells = hand->SubScrollViews[c]->findDescendant(folders[c]);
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
        EXPECT_TRUE(hand->NailTexture[k]->object().isDescendantOf(&container));
        // The bare nail over the whole box, cut by the shape's mask, the round one to begin with.
        EXPECT_EQ(hand->NailTexture[k]->texture()->name(), "NailBlank");
        EXPECT_EQ(clip->clipTexture()->name(), "NailShape1");
        EXPECT_TRUE(hand->PattrenTexture[k]->object().isDescendantOf(&container));
        EXPECT_FALSE(hand->PattrenTexture[k]->texture());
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
