/*
 * Drives the wash screen that WashBench assembles and reads the outcome from layer alphas, ring
 * fills, the table's buttons and the manager's washing step. A typical test calls build(), takes a
 * tool with take(), and repeats overlap steps with rub() until the tool finishes and the step
 * count moves on. The character and the washing step have to be set before build(), because
 * switching the screen on reads the one and resets the other. Most worked numbers follow from a
 * change of 0.005 per step, so 200 steps carry a layer from 0 to about 1. The tests of the spray
 * and of the cream coat build no screen.
 */
#include "engine/ui/scroll_view.hpp"
#include "game/screens/handwash/cream_coat.hpp"
#include "game/screens/handwash/on_shower_pressed.hpp"
#include "tests/handwash/wash_bench.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace varnique;

namespace {

using Wash = WashBench;

// The leftover step 3 stands for an earlier wash: creation has to put it back to 0, or the table
// would open at the wrong tool. Both calls come before build() because creation runs inside it.
TEST_F(Wash, CreationStartsAtTheSoapWithTheCharactersHand) {
    manager_->setWashingStep(3);
    manager_->chooseCharacter("3");
    build();

    EXPECT_EQ(sequence(), 0);
    auto* hand = panel_->handTxt->getComponent<eng::ui::TextureWidget>();
    ASSERT_TRUE(hand->texture());
    EXPECT_EQ(hand->texture(), resources_.loadTexture("SkinShades/3"));
    EXPECT_EQ(hand->size, (eng::Vec2{900, 1080}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(interactable(i), i == 0) << i;
        EXPECT_FALSE(panel_->tableItems[i]->getComponent<eng::ui::TweenScale>()->enabled()) << i;
        EXPECT_FALSE(toolShown(i)) << i;
    }
    EXPECT_FALSE(panel_->nextButton->activeSelf());
}

TEST_F(Wash, AHandThatIsNoPictureLeavesThePictureEmptyAndTheTableReady) {
    manager_->chooseCharacter("9");
    build();
    EXPECT_FALSE(panel_->handTxt->getComponent<eng::ui::TextureWidget>()->texture());
    EXPECT_TRUE(log_.contains("SkinShades/9"));
    EXPECT_TRUE(interactable(0));
}

TEST_F(Wash, RubbingWithoutHoldingChangesNothing) {
    build();
    // Every tool is shown and tried on every layer, but onPress(true) is not called, so the
    // missing hold is what stops the effect. 300 steps are more than the 200 that finish the soap
    // when it is held.
    for (int i : {Soap, Shower, Towel, Cream}) {
        eng::Object* button = panel_->tableItems[i].get();
        panel_->tableItemListner(button->parent(), button);
        for (eng::Object* layer : {foam_, drops_, cream_, dirt_}) rub(*tools_[i], layer, 300);
    }
    EXPECT_EQ(alpha(foam_), 0);
    EXPECT_EQ(alpha(drops_), 0);
    EXPECT_EQ(alpha(cream_), 0);
    EXPECT_EQ(alpha(dirt_), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ring(i).fillAmount(), 1) << i;
    EXPECT_EQ(sequence(), 0);

    // Let go after holding: the rubbing stops again.
    ApplyWashingMAterial& soap = *tools_[Soap];
    soap.onPress(true);
    rub(soap, foam_, 10);
    soap.onPress(false);
    rub(soap, foam_, 10);
    // Ten held steps at 0.005 give 0.05; the ten after the release must add nothing, or this would
    // read 0.1.
    EXPECT_NEAR(alpha(foam_), 0.05f, 1e-5f);
}

TEST_F(Wash, TagPairsOutsideTheWashingStepsChangeNothing) {
    build();
    struct Case {
        Tool tool;
        eng::Object* layer;
    };
    // Each pair joins a tool with a layer whose tag it does not work on. Soap on dirt is among
    // them: the dirt fades while the soap rubs the foam layer, not when the soap touches the dirt
    // itself.
    for (Case c : {Case{Towel, foam_}, Case{Soap, drops_}, Case{Shower, drops_}, Case{Cream, foam_},
                   Case{Soap, cream_}, Case{Soap, dirt_}, Case{Towel, cream_}}) {
        // take() also holds the tool down, so a layer that stays unchanged is down to the tag pair
        // and not to a missing press.
        ApplyWashingMAterial& tool = take(c.tool);
        rub(tool, c.layer, 250);
        EXPECT_TRUE(toolShown(c.tool)) << c.layer->name();
    }
    EXPECT_EQ(alpha(foam_), 0);
    EXPECT_EQ(alpha(drops_), 0);
    EXPECT_EQ(alpha(cream_), 0);
    EXPECT_EQ(alpha(dirt_), 1);
    // The cream tool's own picture fades while it puts cream on, so a full alpha shows that
    // rubbing the foam used none up.
    EXPECT_EQ(alpha(panel_->screenItems[Cream]->child(0)), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ring(i).fillAmount(), 1) << i;
    EXPECT_EQ(sequence(), 0);
}

TEST_F(Wash, TheSoapEndsOnItsTwoHundredthStepAndTheShowerComesNext) {
    build();
    ApplyWashingMAterial& soap = take(Soap);
    EXPECT_TRUE(toolShown(Soap));
    EXPECT_TRUE(slot(Soap).getComponent<eng::ui::TweenScale>()->enabled());
    // Child 3 of a slot is its hint, after the picture, the track and the button; taking the tool
    // starts the hint's fade.
    EXPECT_TRUE(slot(Soap).child(3)->getComponent<eng::ui::TweenAlpha>()->enabled());

    // 199 steps bring the foam to about 0.995, one step short of the end, so the tool has to stay
    // out and the shine off.
    rub(soap, foam_, 199);
    EXPECT_EQ(sequence(), 0);
    EXPECT_TRUE(toolShown(Soap));
    EXPECT_FALSE(shine_->emitting());
    rub(soap, foam_, 1);

    EXPECT_EQ(sequence(), 1);
    EXPECT_GT(alpha(foam_), 0.999f);
    EXPECT_NEAR(alpha(dirt_), 0, 1e-5f);  // the dirt lost the same 200 steps
    EXPECT_NEAR(ring(0).fillAmount(), 0, 1e-5f);
    EXPECT_FALSE(toolShown(Soap));
    EXPECT_TRUE(shine_->emitting());
    EXPECT_FALSE(interactable(Soap));
    EXPECT_TRUE(interactable(Shower));
    // The position tween marks the slot whose turn it is: it goes off at the soap and on at the
    // shower.
    EXPECT_FALSE(slot(Soap).getComponent<eng::ui::TweenPosition>()->enabled());
    EXPECT_TRUE(slot(Shower).getComponent<eng::ui::TweenPosition>()->enabled());
    auto* shrink = slot(Soap).getComponent<eng::ui::TweenScale>();
    EXPECT_TRUE(shrink->enabled());
    // The slot grew when the tool was taken; the same tween now runs backwards to bring it to its
    // old size.
    EXPECT_FALSE(shrink->forward());
    EXPECT_FALSE(panel_->nextButton->activeSelf());
}

TEST_F(Wash, TheShowerEndsOnlyOnceTheDropsPassOne) {
    build();
    rub(take(Soap), foam_, 200);
    ApplyWashingMAterial& shower = take(Shower);

    // 200 steps bring the drops to about 1, which is not yet enough; the next one takes them to
    // about 1.005 and ends the shower. The foam falls by the same amount and lands near -0.005.
    rub(shower, foam_, 200);
    EXPECT_EQ(sequence(), 1);
    EXPECT_NEAR(alpha(drops_), 1, 1e-5f);
    EXPECT_NEAR(alpha(foam_), 0, 1e-5f);
    EXPECT_TRUE(toolShown(Shower));
    rub(shower, foam_, 1);

    EXPECT_EQ(sequence(), 2);
    EXPECT_GT(alpha(drops_), 1.0f);
    EXPECT_LT(alpha(foam_), 0);  // the foam passes below nothing, unclamped
    EXPECT_EQ(ring(1).fillAmount(), 0);
    EXPECT_FALSE(toolShown(Shower));
    EXPECT_TRUE(interactable(Towel));
    EXPECT_FALSE(interactable(Shower));
}

TEST_F(Wash, RingsStopAtEmptyWhileLayersGoOn) {
    build();
    setAlpha(dirt_, 0.3f);
    // At 0.005 a step this ring is empty after 60 steps, and the remaining 139 must leave it at 0.
    // The dirt has no such floor and ends at 0.3 - 0.995 = -0.695.
    ring(0).setFillAmount(0.3f);
    ApplyWashingMAterial& soap = take(Soap);
    rub(soap, foam_, 199);
    EXPECT_EQ(ring(0).fillAmount(), 0);
    EXPECT_NEAR(alpha(dirt_), 0.3f - 199 * 0.005f, 1e-4f);

    // A tool rubbed on after its ring is empty: nothing below zero there either.
    ring(2).setFillAmount(0.01f);
    // Starting the drops at 5 keeps the towel from finishing: 400 steps take off 2 and leave 3,
    // while the ring runs out early on.
    setAlpha(drops_, 5);
    ApplyWashingMAterial& towel = take(Towel);
    rub(towel, drops_, 400);
    EXPECT_EQ(ring(2).fillAmount(), 0);
    EXPECT_NEAR(alpha(drops_), 3, 1e-3f);
}

TEST_F(Wash, TheCreamGoesOnThenIsRubbedInAndTheNextButtonShows) {
    build();
    rub(take(Soap), foam_, 200);
    rub(take(Shower), foam_, 201);
    ApplyWashingMAterial& towel = take(Towel);
    // The drops start near 1.005, so about 201 steps dry them; 400 leaves ample room.
    rub(towel, drops_, 400);
    ASSERT_EQ(sequence(), 3);
    EXPECT_LT(alpha(drops_), 0.001f);

    ApplyWashingMAterial& creamTool = take(Cream);
    eng::Object* tube = panel_->screenItems[Cream]->child(0);
    // Cream goes on at 0.01 a step, twice the rate at which the tube and the ring run down: after
    // 99 steps it is at 0.99 while they are at 0.505.
    rub(creamTool, cream_, 99);
    EXPECT_EQ(creamTool.check(), 0);
    EXPECT_NEAR(alpha(cream_), 0.99f, 1e-4f);
    EXPECT_NEAR(alpha(tube), 1 - 99 * 0.005f, 1e-4f);
    EXPECT_NEAR(ring(3).fillAmount(), 1 - 99 * 0.005f, 1e-4f);

    // The step in which the cream passes 0.999 both applies and rubs in.
    rub(creamTool, cream_, 1);
    EXPECT_EQ(creamTool.check(), 1);
    EXPECT_NEAR(alpha(cream_), 1 - 0.005f, 1e-4f);
    // Step 100 lowers the ring twice, once for putting on and once for rubbing in, which makes 101
    // decreases and leaves 0.495.
    EXPECT_NEAR(ring(3).fillAmount(), 1 - 101 * 0.005f, 1e-4f);
    // The tube fades only while cream is going on, so its alpha is kept here to show that the
    // rubbing in leaves it alone.
    const float tubeAlpha = alpha(tube);

    // With the one from the turning step this makes 99 rubbing steps and a cream alpha of 0.505.
    // The hundredth brings it to one half, where the cream ends.
    rub(creamTool, cream_, 98);
    EXPECT_NEAR(alpha(cream_), 1 - 99 * 0.005f, 1e-4f);
    EXPECT_EQ(alpha(tube), tubeAlpha);
    EXPECT_EQ(sequence(), 3);
    EXPECT_FALSE(panel_->nextButton->activeSelf());
    rub(creamTool, cream_, 1);

    EXPECT_EQ(sequence(), 4);
    EXPECT_FALSE(toolShown(Cream));
    EXPECT_TRUE(panel_->nextButton->activeSelf());
    EXPECT_TRUE(pulse_->enabled());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(interactable(i)) << i;
    EXPECT_FALSE(slot(Cream).getComponent<eng::ui::TweenPosition>()->enabled());
}

// Only a mistake in the layout hands the table a slot of no tool: a broken contract that shows nothing.
TEST_F(Wash, ASlotThatNamesNoToolIsABrokenContractThatShowsNothing) {
    build();
    eng::Object* button = panel_->tableItems[Soap].get();
    RecordBrokenContracts contracts;
    std::vector<std::string> expected;
    // 7 and -1 are numbers outside 0 to 3, while 1x begins with a valid digit but is not a number
    // as a whole, so a parser that stops at the first bad character would let it through.
    for (const std::string name : {"7", "-1", "soap", "1x", ""}) {
        eng::Object& stray = world_->create(name, root_);
        panel_->tableItemListner(&stray, button);
        expected.push_back("HandWashPanel: no tool on the screen for the table slot '" + name + "'");
    }
    panel_->tableItemListner(nullptr, button);
    expected.push_back("HandWashPanel: a table button was tapped without its slot");
    EXPECT_EQ(contracts.messages(), expected);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(toolShown(i)) << i;
}

TEST_F(Wash, TheTappedButtonStopsPulsingAtFullSize) {
    build();
    eng::Object* button = panel_->tableItems[Towel].get();
    auto* tween = button->getComponent<eng::ui::TweenScale>();
    // Creation leaves this tween off, so the test starts it and sets a scale from the middle of a
    // pulse. Stopping the tween alone would leave the button at 1.04.
    tween->setEnabled(true);
    button->setLocalScale({1.04f, 1.04f, 1});
    panel_->tableItemListner(button->parent(), button);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(button->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_TRUE(toolShown(Towel));
}

TEST_F(Wash, AToolOutsideTheScreenSaysItsStepHasNoReceiver) {
    build();
    ApplyWashingMAterial& soap = take(Soap);
    // With its group cut off from the screen, the tool's upward message cannot reach the panel.
    // The washing step still advances, but the table's move to the next slot depends on that
    // message.
    panel_->screenItems[Soap]->setParent(nullptr);
    rub(soap, foam_, 200);
    EXPECT_EQ(sequence(), 1);
    EXPECT_TRUE(log_.contains("SendMessage EnableNextItem has no receiver!"));
    EXPECT_TRUE(interactable(Soap));  // the table never heard of it
}

TEST_F(Wash, TheShowerSpraysExactlyWhileHeld) {
    eng::Object& shower = world_->create("Shower");
    auto* spray = shower.addComponent<eng::fx::Emitter>();
    auto* pressed = shower.addComponent<OnShowerPressed>();
    pressed->showerParticles = spray;
    world_->messages().send(shower, "OnPress", {true});
    EXPECT_TRUE(spray->emitting());
    world_->messages().send(shower, "OnPress", {false});
    EXPECT_FALSE(spray->emitting());

    // A press without an emitter has to pass quietly, and the emitter used before must stay off.
    pressed->showerParticles = nullptr;
    world_->messages().send(shower, "OnPress", {true});
    EXPECT_FALSE(spray->emitting());
}

TEST_F(Wash, WrapModeSwitchesTheGridsWrapAroundListOn) {
    build();
    eng::Object& grid = world_->create("Grid");
    auto* wrap = grid.addComponent<eng::ui::WrapList>();
    wrap->setEnabled(false);
    world_->messages().send(*root_, "EnableWrapeMode", {eng::Ref<eng::Object>(&grid)});
    EXPECT_TRUE(wrap->enabled());
    RecordBrokenContracts contracts;
    // An object without the list and a null grid are both reported with the same message, hence
    // the two equal entries expected below.
    panel_->enableWrapeMode(&world_->create("NoList"));
    panel_->enableWrapeMode(nullptr);
    EXPECT_EQ(
        contracts.messages(),
        std::vector<std::string>(2, "HandWashPanel: EnableWrapeMode needs a grid with a wrap-around list"));
}

TEST_F(Wash, TheCreamCoatGoesOnWithItsLayerAndIsGoneWhenRubbedIn) {
    eng::Object& layer = world_->create("Cream");
    layer.addComponent<eng::ui::TextureWidget>()->alpha = 0;
    eng::Object& coat = world_->create("Coat", &layer);
    coat.addComponent<eng::ui::TextureWidget>();
    coat.addComponent<CreamCoat>();
    // The layer's count through one cream step: on to full, then rubbed down to half and past it.
    struct Step {
        float layer, shown;
    };
    // The order of the cases matters: 0.4 on the way up shows 0.4, yet 0.495 on the way down shows
    // 0. Going down, the expected values fit (layer - 0.5) / 0.495, held at 0 from below: 0.896
    // gives 0.396 / 0.495 = 0.8, and 0.7475 gives 0.5.
    for (Step s : {Step{0, 0}, Step{0.4f, 0.4f}, Step{0.99f, 0.99f}, Step{0.995f, 0.995f}, Step{0.896f, 0.8f},
                   Step{0.7475f, 0.5f}, Step{0.5f, 0}, Step{0.495f, 0}, Step{-0.2f, 0}}) {
        setAlpha(&layer, s.layer);
        // The coat follows its layer during a frame, so one has to pass before its alpha is read.
        world_->frame(1.0f / 60);
        EXPECT_NEAR(alpha(&coat), s.shown, 1e-4f) << s.layer;
    }
}

}  // namespace
