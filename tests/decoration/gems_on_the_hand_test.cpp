#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.hpp"
#include "engine/ui/drag_follow.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/widget.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/decoration/kept_hand.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

using eng::Vec2;
using eng::ui::TextureWidget;

namespace {

const std::string kFinger = "HandDecorationPanel/IsolatedFingerScene/";
const std::string kGemCells = kFinger + "FingerRightBar/GemList/Scroll/Gems/";
const std::string kPatternCells = kFinger + "FingerRightBar/PatternList/Scroll/Pattrens/";

}  // namespace

// The game's own hand and nail screens, played with fingers on a 1280 x 720 screen.
class GemsOnTheHand : public MenuRun {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        agree();
        world_->services().get<GameManager>()->chooseCharacter("2");
        nav().pushPanel(GameState::SelectionScene);
        nav().pushPanel(GameState::HandDecorationPanel);
        frames(2);
        hand_ = component<HandDecorationPanel>("HandDecorationPanel");
        finger_ = component<IsolatedFingerPanel>("HandDecorationPanel/IsolatedFingerScene");
        ASSERT_TRUE(hand_ && finger_);
    }

    // Screen pixels from the bottom-left, as the input reports them.
    Vec2 onScreen(Vec2 worldPoint) { return eng::ui::worldToScreen(*world_).apply(worldPoint); }
    Vec2 onScreen(const eng::Object& o) { return onScreen(o.worldPosition().xy()); }
    void push(eng::InputEvent::Type type, int id, Vec2 at) { world_->input().push({type, id, at}); }
    void tapAt(Vec2 at, int id = 0) {
        push(eng::InputEvent::Type::FingerDown, id, at);
        frames(1);
        push(eng::InputEvent::Type::FingerUp, id, at);
        frames(1);
    }
    // A finger drawn from `from` to `to` over `steps` frames, one move a frame.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        push(eng::InputEvent::Type::FingerDown, 0, from);
        frames(1);
        for (int k = 1; k <= steps; ++k) {
            push(eng::InputEvent::Type::FingerMove, 0, from + (to - from) * (float(k) / float(steps)));
            frames(1);
        }
        push(eng::InputEvent::Type::FingerUp, 0, to);
        frames(1);
    }

    eng::Object& nailOnHand(int k) { return hand_->nailContainer[k]->object(); }
    void openNail(int k) {
        tapAt(onScreen(nailOnHand(k)));
        seconds(1.1f);
        ASSERT_TRUE(finger_->object().activeInHierarchy()) << "nail " << k;
    }
    // The enlarged nail's centre and a point on it, in the nail's own units from its centre.
    eng::Object& enlargedNail() { return finger_->pattren->object(); }
    Vec2 onEnlargedNail(Vec2 local) { return onScreen(enlargedNail().worldMatrix().apply(local)); }
    eng::Object* gems() { return finger_->gemContainerParent->child(0); }
    void chooseGem(const std::string& key) {
        click(kFinger + "FingerLeftBar/FingerTabs/2");
        click(kGemCells + key);
    }
    eng::Object& newestGem() { return *finger_->gemCreated(); }
    // A finger's tap on one of the gem buttons: pressed for one frame.
    void tapButton(const std::string& name) {
        eng::Object* b = find(kFinger + "FingerRightBar/GemControls/" + name);
        ASSERT_TRUE(b) << name;
        tapAt(onScreen(*b));
    }
    void applyAll() { click(kFinger + "FinishBar/NailButtons/ApplyAllButton"); }
    void applyOne() { click(kFinger + "FinishBar/NailButtons/ApplyOneButton"); }
    float widthOnScreen(const eng::Object& o) {
        const auto* w = o.getComponent<eng::ui::Widget>();
        return w ? w->size.x * o.worldScale().x : 0;
    }

    HandDecorationPanel* hand_ = nullptr;
    IsolatedFingerPanel* finger_ = nullptr;
};

TEST_F(GemsOnTheHand, ThreeGemsChosenAndTappedOntoTheNailLandWhereTheyWereTapped) {
    openNail(2);
    // Clear of where each waiting gem shows, towards the base: a tap there would pick that gem.
    const Vec2 spots[] = {{-40, 170}, {55, 80}, {-40, -10}};
    std::vector<eng::Object*> placed;
    for (Vec2 spot : spots) {
        chooseGem("Gem" + std::to_string(placed.size() + 3));
        tapAt(onEnlargedNail(spot));
        placed.push_back(&newestGem());
        EXPECT_NEAR(placed.back()->localPosition().x, spot.x, 1) << placed.size();
        EXPECT_NEAR(placed.back()->localPosition().y, spot.y, 1) << placed.size();
        EXPECT_EQ(world_->services().get<GameManager>()->currentGem(), placed.back());
    }
    ASSERT_EQ(gems()->childCount(), 3);

    // A tap on the nail with no gem waiting moves nothing.
    tapAt(onEnlargedNail({60, -200}));
    EXPECT_NEAR(placed[2]->localPosition().y, -10, 1);

    // A tap on a placed gem makes it current; it waits for no further touch.
    tapAt(onScreen(*placed[0]));
    EXPECT_EQ(world_->services().get<GameManager>()->currentGem(), placed[0]);
    EXPECT_NEAR(placed[0]->localPosition().x, -40, 1);
}

// Fourteen taps on the gem list: twelve gems, each whole on the nail and covering no other, none wider
// than a third of the nail; then the list looks full and a tap on it shakes the cell instead of silence.
TEST_F(GemsOnTheHand, FourteenGemTapsLeaveEveryGemWholeOnTheNailAndApart) {
    openNail(1);
    for (int k = 1; k <= 14; ++k) chooseGem("Gem" + std::to_string(k));
    const eng::ui::Panel* nail = eng::ui::confiningPanelOf(*gems());
    ASSERT_TRUE(nail);
    const eng::Rect region =
        eng::ui::boundsOf(nail->clipRegion(), gems()->worldMatrix().inverse() * nail->object().worldMatrix());
    std::vector<eng::Object*> all = gems()->children();
    ASSERT_EQ(int(all.size()), IsolatedFingerPanel::kMostGems);
    for (std::size_t a = 0; a < all.size(); ++a) {
        SCOPED_TRACE(a);
        const Vec2 c = all[a]->localPosition().xy();
        const Vec2 size = all[a]->getComponent<eng::ui::Widget>()->size;
        EXPECT_LE(size.x, region.w / 3) << "wider than a third of the nail";
        // The rectangle it is drawn in lies on the nail, its rim on the nail's shape.
        EXPECT_GE(c.x - size.x / 2, region.x);
        EXPECT_LE(c.x + size.x / 2, region.x + region.w);
        EXPECT_GE(c.y - size.y / 2, region.y);
        EXPECT_LE(c.y + size.y / 2, region.y + region.h);
        for (int k = 0; k < 8; ++k) {
            const float t = 6.2831853f * k / 8;
            const Vec2 rim = c + Vec2{std::cos(t), std::sin(t)} * (std::max(size.x, size.y) / 2 - 1);
            EXPECT_TRUE(eng::ui::panelAllows(nail, gems()->worldMatrix().apply(rim)))
                << "cut at its rim " << k;
        }
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            const Vec2 d = c - all[b]->localPosition().xy();
            const Vec2 other = all[b]->getComponent<eng::ui::Widget>()->size;
            EXPECT_GE(std::max(std::fabs(d.x), std::fabs(d.y)) + 0.5f,
                      (std::max(size.x, size.y) + std::max(other.x, other.y)) / 2)
                << a << " and " << b << " overlap";
        }
        // Each is still the one a finger finds at its centre.
        EXPECT_EQ(eng::ui::touchTargetAt(*world_, onScreen(*all[a])), all[a]);
    }
    EXPECT_TRUE(log_.contains("the nail holds 12 gems already"));
    // The list says it is full: its cells dimmed, the tapped one shaking.
    eng::Object* cell = find(kGemCells + "Gem14");
    ASSERT_TRUE(cell);
    seconds(0.5f);
    EXPECT_LT(cell->findChild("Icon")->getComponent<eng::ui::Widget>()->alpha, 1);
    const float home = cell->localPosition().x;
    chooseGem("Gem14");
    frames(2);
    EXPECT_NE(cell->localPosition().x, home);
    seconds(0.5f);
    EXPECT_EQ(cell->localPosition().x, home);
    EXPECT_EQ(int(gems()->childCount()), IsolatedFingerPanel::kMostGems);
}

TEST_F(GemsOnTheHand, ADraggedGemFollowsTheFingerAndStaysOnTheNail) {
    openNail(2);
    chooseGem("Gem5");
    tapAt(onEnlargedNail({0, 0}));
    eng::Object& gem = newestGem();
    const Vec2 start = onScreen(gem);
    drag(start, start + Vec2{25, -45});
    EXPECT_NEAR(onScreen(gem).x - start.x, 25, 1);
    EXPECT_NEAR(onScreen(gem).y - start.y, -45, 1);

    // Off the nail's side and beyond the top of the screen: it stops at the nail's edge.
    const eng::ui::Panel* nail = eng::ui::confiningPanelOf(gem);
    drag(onScreen(gem), {1270, 715}, 30);
    EXPECT_TRUE(eng::ui::panelAllows(nail, gem.worldPosition().xy()));
    EXPECT_GT(gem.localPosition().x, 40) << "it went as far as the nail lets it";
    EXPECT_GT(gem.localPosition().y, 100);

    // Two fingers on two gems move each its own.
    chooseGem("Gem6");
    tapAt(onEnlargedNail({-60, -200}));
    eng::Object& other = newestGem();
    const Vec2 a = onScreen(gem), b = onScreen(other);
    push(eng::InputEvent::Type::FingerDown, 1, a);
    push(eng::InputEvent::Type::FingerDown, 2, b);
    frames(1);
    for (int k = 1; k <= 5; ++k) {
        push(eng::InputEvent::Type::FingerMove, 1, a + Vec2{-4.0f * k, 0});
        push(eng::InputEvent::Type::FingerMove, 2, b + Vec2{0, 6.0f * k});
        frames(1);
    }
    push(eng::InputEvent::Type::FingerUp, 1, a + Vec2{-20, 0});
    push(eng::InputEvent::Type::FingerUp, 2, b + Vec2{0, 30});
    frames(1);
    EXPECT_NEAR(onScreen(gem).x - a.x, -20, 1);
    EXPECT_NEAR(onScreen(gem).y - a.y, 0, 1);
    EXPECT_NEAR(onScreen(other).y - b.y, 30, 1);
    EXPECT_NEAR(onScreen(other).x - b.x, 0, 1);

    // Let go right on another gem, it moves aside so that both can still be picked.
    drag(onScreen(other), onScreen(gem));
    EXPECT_EQ(eng::ui::touchTargetAt(*world_, onScreen(gem)), &gem);
    EXPECT_EQ(eng::ui::touchTargetAt(*world_, onScreen(other)), &other);
}

// Held long, enlarge stops where the gem would pass the nail's width; it starts at no more than a third.
TEST_F(GemsOnTheHand, AGemNeverGrowsWiderThanItsNail) {
    openNail(2);
    chooseGem("Gem6");
    tapAt(onEnlargedNail({0, 40}));
    const eng::ui::Panel* nail = eng::ui::confiningPanelOf(*gems());
    ASSERT_TRUE(nail);
    const float nailWidth =
        eng::ui::boundsOf(nail->clipRegion(), gems()->worldMatrix().inverse() * nail->object().worldMatrix())
            .w;
    auto* picture = newestGem().getComponent<TextureWidget>();
    EXPECT_LE(picture->size.x, nailWidth / 3);
    eng::Object* b = find(kFinger + "FingerRightBar/GemControls/EnlargeButton");
    ASSERT_TRUE(b);
    push(eng::InputEvent::Type::FingerDown, 0, onScreen(*b));
    frames(200);
    push(eng::InputEvent::Type::FingerUp, 0, onScreen(*b));
    frames(1);
    EXPECT_LE(picture->size.x, nailWidth);
    EXPECT_GT(picture->size.x, nailWidth - 10) << "it grew as far as the nail lets it";
}

TEST_F(GemsOnTheHand, EightTapsOfGrowScaleWidthAndHeightByTheSameFactor) {
    openNail(3);
    chooseGem("Gem7");
    tapAt(onEnlargedNail({0, 40}));
    auto* picture = newestGem().getComponent<TextureWidget>();
    const Vec2 before = picture->size;
    for (int k = 0; k < 8; ++k) tapButton("EnlargeButton");
    // Eight presses add 2 units of height each, and width follows by the same factor: a height of
    // 64 would become 80, a factor of 1.25, so a width of 48 would become 60.
    EXPECT_FLOAT_EQ(picture->size.y, before.y + 16);
    EXPECT_NEAR(picture->size.x / before.x, picture->size.y / before.y, 1e-4);
    tapButton("RotateLeftButton");
    EXPECT_FLOAT_EQ(newestGem().localRotation(), 8);
}

// A gem put on one nail and applied is out of the gem buttons' reach once a nail without gems opens:
// the buttons look disabled, and held they leave every nail as it was, in the kept hand too.
TEST_F(GemsOnTheHand, GemButtonsOnANailWithoutGemsLeaveEveryOtherNailAsItWas) {
    openNail(1);
    chooseGem("Gem4");
    tapAt(onEnlargedNail({0, 40}));
    applyOne();
    seconds(1.1f);
    eng::Object* onHand = hand_->gemParent[1]->child(0);
    ASSERT_TRUE(onHand && onHand->childCount() == 1);
    const eng::Object& gem = *onHand->child(0);
    const Vec2 size = gem.getComponent<TextureWidget>()->size;
    const float turn = gem.localRotation();
    // What the hand keeps between runs.
    const std::optional<KeptHand> keptBefore = hand_->captureHand();

    openNail(3);
    ASSERT_EQ(gems()->childCount(), 0);
    for (const char* name :
         {"ShrinkButton", "EnlargeButton", "RotateLeftButton", "RotateRightButton", "DeleteGemButton"}) {
        SCOPED_TRACE(name);
        eng::Object* b = find(kFinger + "FingerRightBar/GemControls/" + name);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->getComponent<eng::ui::Button>()->interactable()) << "looks disabled";
        push(eng::InputEvent::Type::FingerDown, 0, onScreen(*b));
        frames(10);
        push(eng::InputEvent::Type::FingerUp, 0, onScreen(*b));
        frames(1);
    }
    hand_->closeNailUnapplied();
    frames(2);
    ASSERT_EQ(onHand->childCount(), 1);
    EXPECT_EQ(gem.getComponent<TextureWidget>()->size, size);
    EXPECT_EQ(gem.localRotation(), turn);
    const std::optional<KeptHand> keptAfter = hand_->captureHand();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(keptAfter->nails[k].gems.size(), keptBefore->nails[k].gems.size());
        for (std::size_t g = 0; g < keptAfter->nails[k].gems.size(); ++g) {
            EXPECT_EQ(keptAfter->nails[k].gems[g].width, keptBefore->nails[k].gems[g].width);
            EXPECT_EQ(keptAfter->nails[k].gems[g].rotation, keptBefore->nails[k].gems[g].rotation);
        }
    }
}

TEST_F(GemsOnTheHand, AppliedToAllEveryNailShowsTheGemsInProportionAndItsCentreStillOpensIt) {
    openNail(2);
    chooseGem("Gem4");
    tapAt(onEnlargedNail({0, 0}));
    for (int k = 0; k < 8; ++k) tapButton("EnlargeButton");
    chooseGem("Gem9");
    tapAt(onEnlargedNail({60, 190}));
    tapButton("RotateRightButton");
    std::vector<float> widthRatio;
    std::vector<Vec2> placeRatio;
    std::vector<float> turn;
    const float nailWidth = widthOnScreen(enlargedNail());
    const Vec2 nailSize = finger_->pattren->size;
    for (eng::Object* g : gems()->children()) {
        widthRatio.push_back(widthOnScreen(*g) / nailWidth);
        const Vec2 local =
            eng::Affine2(enlargedNail().worldMatrix()).inverse().apply(g->worldPosition().xy());
        placeRatio.push_back({local.x / nailSize.x, local.y / nailSize.y});
        turn.push_back(g->worldRotation() - enlargedNail().worldRotation());
    }
    applyAll();
    seconds(1.1f);

    for (int k = 0; k < 5; ++k) {
        eng::Object& nail = nailOnHand(k);
        eng::Object* container = hand_->gemParent[k]->child(0);
        ASSERT_TRUE(container) << k;
        ASSERT_EQ(container->childCount(), 2) << k;
        const Vec2 size = hand_->nailContainer[k]->size;
        for (int g = 0; g < 2; ++g) {
            eng::Object& gem = *container->child(g);
            const float ratio = widthOnScreen(gem) / widthOnScreen(nail);
            EXPECT_NEAR(ratio / widthRatio[g], 1, 0.1) << "nail " << k << " gem " << g;
            const Vec2 local = nail.worldMatrix().inverse().apply(gem.worldPosition().xy());
            EXPECT_NEAR(local.x / size.x, placeRatio[g].x, 0.02) << "nail " << k << " gem " << g;
            EXPECT_NEAR(local.y / size.y, placeRatio[g].y, 0.02) << "nail " << k << " gem " << g;
            EXPECT_NEAR(gem.worldRotation() - nail.worldRotation(), turn[g], 0.01) << "nail " << k;
        }
        // The gem over the middle of the nail takes no touch: the nail opens.
        EXPECT_EQ(eng::ui::touchTargetAt(*world_, onScreen(nail)), &nail) << k;
    }
    openNail(4);
    EXPECT_EQ(world_->services().get<GameManager>()->tappedNail(), 4);
    ASSERT_EQ(gems()->childCount(), 2);
    EXPECT_EQ(eng::ui::touchTargetAt(*world_, onScreen(*gems()->child(0))), gems()->child(0))
        << "back on the enlarged nail its gems answer again";
}

TEST_F(GemsOnTheHand, APatternRemovedOrResetOnTheNailIsGoneFromTheHand) {
    openNail(1);
    click(kFinger + "FingerLeftBar/FingerTabs/3");
    click(kPatternCells + "Pattren5");
    applyAll();
    seconds(1.1f);
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(hand_->pattrenTexture[k]->texture()) << k;

    openNail(1);
    ASSERT_TRUE(finger_->pattren->texture());
    click(kFinger + "FinishBar/NailButtons/RemovePatternButton");
    applyOne();
    seconds(1.1f);
    EXPECT_FALSE(hand_->pattrenTexture[1]->texture());
    EXPECT_TRUE(hand_->pattrenTexture[0]->texture()) << "the other nails keep theirs";

    openNail(3);
    chooseGem("Gem2");
    click(kFinger + "FinishBar/NailButtons/ResetFingerButton");
    frames(1);
    eng::Object* popup = find("ResetFingerConfirmationPopup");
    ASSERT_TRUE(popup);
    eng::Object* yes = popup->findDescendant("YesButton");
    ASSERT_TRUE(yes);
    click(yes->path().substr(std::string("Main Camera/").size()));
    frames(1);
    applyOne();
    seconds(1.1f);
    EXPECT_FALSE(hand_->pattrenTexture[3]->texture());
    EXPECT_EQ(hand_->gemParent[3]->child(0)->childCount(), 0);
    EXPECT_TRUE(hand_->pattrenTexture[4]->texture());

    // Nothing on the nail, applied to all five: all five are bare.
    openNail(4);
    click(kFinger + "FinishBar/NailButtons/RemovePatternButton");
    applyAll();
    seconds(1.1f);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(hand_->pattrenTexture[k]->texture()) << k;
        EXPECT_EQ(hand_->gemParent[k]->child(0)->childCount(), 0) << k;
    }
}

TEST_F(GemsOnTheHand, TheHandFadesBackInOverASecondAfterApplying) {
    openNail(0);
    applyOne();
    auto* fade = component<eng::ui::Panel>("HandDecorationPanel/CompletePanelThings");
    ASSERT_TRUE(fade);
    // The panel starts invisible, is about half faded in at 0.5 s, and is full at 1.05 s, just
    // past the second the fade takes.
    EXPECT_FLOAT_EQ(fade->alpha, 0);
    seconds(0.5f);
    EXPECT_NEAR(fade->alpha, 0.5f, 0.05f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
}
