/*
 * Drives the hand decoration screen by clicking scene paths, then reads back the textures, active
 * flags, log lines and navigation state that the clicks leave behind. HandRun opens the screen for
 * one character, and the later fixtures build on it to add table rows or a fake screen capture
 * that notes what was on view. Most tests follow the player's order: a tab sets the category, an
 * item in its list is applied or remembered, and a finger tap places the remembered ring. Delayed
 * effects appear only as frames() and seconds() move the world on. One last kind of test runs the
 * bare component in an empty world with none of this set up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/resources.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/capture/gallery_saver.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/core/hint.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "tests/support/broken_contracts.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

using eng::ui::Panel;
using eng::ui::TextureWidget;

namespace {

// Both prefixes end in a slash, so a child's name can be appended directly.
const std::string kHand = "HandDecorationPanel/CompletePanelThings/Stage/Hand/";
const std::string kLists = "HandDecorationPanel/CompletePanelThings/LeftBar/SubItemsGrid/";

}  // namespace

// The hand decoration screen of the game's own scene, reached from the main menu.
class HandRun : public MenuRun {
  protected:
    void SetUp() override {
        // The base set-up must come first, since openHand works on world_ and nav(). Character "2"
        // is the one whose picture the first test expects.
        MenuRun::SetUp();
        agree();
        openHand("2");
    }
    void openHand(const std::string& character) {
        // The character is chosen before the panel is pushed, so the choice is already in
        // GameManager when the screen opens and picks its hand picture.
        world_->services().get<GameManager>()->chooseCharacter(character);
        // The way a player comes: the next character goes back to the selection.
        nav().pushPanel(GameState::SelectionScene);
        nav().pushPanel(GameState::HandDecorationPanel);
        frames(2);
    }
    HandDecorationPanel& hand() {
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        auto* h = component<HandDecorationPanel>("HandDecorationPanel");
        EXPECT_TRUE(h);
        return *h;
    }
    eng::TexturePtr texture(const std::string& path) { return world_->resources().loadTexture(path); }
    // Fingers run from 0 to 4. A finger without a ring gives a null texture, which the tests read
    // as false.
    eng::TexturePtr ring(int finger) {
        return component<TextureWidget>(kHand + "Fingers/" + std::to_string(finger) + "/RingSlot")->texture();
    }
    // A nail's shape is the mask of the clipping panel around it, not a picture on the nail, so
    // null here means the nail is uncut.
    eng::TexturePtr nailShape(int nail) {
        return component<Panel>(kHand + "Nails/" + std::to_string(nail))->clipTexture();
    }
    // The number is also the category the screen then reports: 0 nail shapes, 1 skin shades, 2
    // rings, 3 backgrounds.
    void tab(int number) {
        click("HandDecorationPanel/CompletePanelThings/LeftBar/Tabs/" + std::to_string(number));
    }
    // The folder names both the object under Scroll and the resource folder. For example,
    // "RingsList", "Rings", "Ring5" clicks RingsList/Scroll/Rings/Ring5, and the picture expected
    // afterwards is the texture "Rings/Ring5".
    void item(const std::string& list, const std::string& folder, const std::string& key) {
        click(kLists + list + "/Scroll/" + folder + "/" + key);
    }
    void finger(int k) { click(kHand + "Fingers/" + std::to_string(k)); }
};

TEST_F(HandRun, TheChosenCharactersHandIsShownAtItsPictureSize) {
    auto* picture = component<TextureWidget>(kHand + "HandPicture");
    ASSERT_TRUE(picture);
    // The character's key is looked up in the same folder as the skin shades, so "2" gives
    // SkinShades/2 until a shade is chosen.
    EXPECT_EQ(picture->texture(), texture("SkinShades/2"));
    EXPECT_EQ(picture->size, eng::Vec2(900, 1080));

    // A character the art does not know leaves the hand empty, and the screen still works.
    nav().popMenuToState(GameState::MainMenu);
    frames(1);
    openHand("9");
    // Looked up again because the screen has been left and opened anew; the earlier pointer
    // belongs to the previous visit.
    picture = component<TextureWidget>(kHand + "HandPicture");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->texture());
    tab(3);
    item("BackgroundsList", "Backgrounds", "Background4");
    EXPECT_EQ(hand().screenTextures[0]->texture(), texture("Backgrounds/Background4"));
}

TEST_F(HandRun, OneRingGoesOnEveryFingerTappedUntilAnotherIsChosen) {
    tab(2);
    item("RingsList", "Rings", "Ring5");
    // The check for a shown hint takes its parents into account, while the check for a hidden one
    // reads its own flag, so a hidden parent cannot pass for a hint that was put away.
    EXPECT_TRUE(hand().guid->activeInHierarchy());
    // The ring is chosen once and stays chosen through all three taps; only the first tap has a
    // hint to hide.
    for (int k : {0, 2, 4}) finger(k);
    EXPECT_FALSE(hand().guid->activeSelf());
    for (int k : {0, 2, 4}) EXPECT_EQ(ring(k), texture("Rings/Ring5")) << k;
    for (int k : {1, 3}) EXPECT_FALSE(ring(k)) << k;

    item("RingsList", "Rings", "Ring11");
    // Only the tapped finger takes the new ring. Finger 0 keeps Ring5, so choosing a ring must not
    // change those already placed.
    finger(2);
    EXPECT_EQ(ring(2), texture("Rings/Ring11"));
    EXPECT_EQ(ring(0), texture("Rings/Ring5"));
    EXPECT_EQ(hand().fingerNumber(), 2);
}

// The hint that asks for a finger points at one that has no ring yet, never at the ring she just
// placed; with all five dressed, at another than the one tapped last.
TEST_F(HandRun, TheFingerHintPointsAtABareFinger) {
    // Gives the index of the finger whose hint is showing, or -1 when there is none, and fails if
    // more than one shows at once.
    auto pointedAt = [&] {
        int shown = -1, count = 0;
        for (int k = 0; k < int(hand().fingerHints.size()); ++k)
            if (hand().fingerHints[std::size_t(k)]->activeInHierarchy()) shown = k, ++count;
        EXPECT_LE(count, 1);
        return shown;
    };
    tab(2);
    item("RingsList", "Rings", "Ring5");
    EXPECT_EQ(pointedAt(), 2) << "the middle finger first";
    // Each row is the finger tapped and the finger the hint must point at next. From 2 the hint
    // moves to 3, 1, 4 and 0, each still bare when its turn comes. After the tap on 0 all five are
    // dressed, so it returns to 2, which is not the finger just tapped.
    const std::vector<std::pair<int, int>> steps = {{2, 3}, {3, 1}, {1, 4}, {4, 0}, {0, 2}};
    for (const auto& [tapped, next] : steps) {
        finger(tapped);
        // A tap hides the hint, so a ring has to be chosen again before there is anything to read.
        // That ring is not on any finger until the next row's tap.
        item("RingsList", "Rings", "Ring11");
        EXPECT_EQ(pointedAt(), next) << "after finger " << tapped;
        // In the first four rows the next finger is bare. In the last one it already wears a ring,
        // and the second half of the condition holds because 2 is not 0.
        EXPECT_TRUE(!ring(next) || next != tapped);
    }
}

TEST_F(HandRun, AFingerTappedBeforeAnyRingLosesItsRingAndHidesTheHint) {
    // The ring is set on the slot directly, not through the list, so the screen has no chosen ring
    // when the finger is tapped. The tap then puts "no ring" on the finger, which empties it.
    hand().fingerContainer[1]->setTexture(texture("Rings/Ring3"));
    hand().guid->setActive(true);
    finger(1);
    EXPECT_FALSE(ring(1));
    EXPECT_FALSE(hand().guid->activeSelf());
}

TEST_F(HandRun, RemoveRingsEmptiesEveryFingerTheLittleOneToo) {
    tab(2);
    item("RingsList", "Rings", "Ring2");
    for (int k = 0; k < 5; ++k) finger(k);
    click("HandDecorationPanel/CompletePanelThings/RightBar/RemoveRingsButton");
    // All five fingers were dressed and all five are checked, so a removal that stopped one finger
    // short would fail here.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(ring(k)) << k;
}

// Every list of the hand shows the item chosen last, and only that one; a hand kept before comes back
// with its choices shown; remove rings looks disabled while no finger wears one.
TEST_F(HandRun, EachListShowsItsChoiceAndRemoveRingsLooksDisabledWithNoRing) {
    // One row for each list: its tab, its object, its folder and two of its items. The first item
    // must not be one that a newly opened hand already shows as chosen, since the loop expects it
    // unmarked at the start.
    const struct {
        int tab;
        const char *list, *folder, *first, *second;
    } lists[] = {{0, "NailShapesList", "NailShapes", "NailShape1", "NailShape3"},
                 {1, "SkinShadesList", "SkinShades", "SkinShade1", "SkinShade4"},
                 {2, "RingsList", "Rings", "Ring1", "Ring2"},
                 {3, "BackgroundsList", "Backgrounds", "Background1", "Background2"}};
    // A missing cell is reported as a failure and counts as not chosen, so the later checks can go
    // on without touching a null object.
    auto chosen = [&](const char* list, const char* folder, const char* key) {
        eng::Object* cell = find(kLists + list + "/Scroll/" + folder + "/" + key);
        EXPECT_TRUE(cell) << key;
        return cell && ChoiceMarks::isChosen(*cell);
    };
    for (const auto& l : lists) {
        // Adds the folder to each failure message, which otherwise would not tell which of the
        // four rows failed.
        SCOPED_TRACE(l.folder);
        tab(l.tab);
        EXPECT_FALSE(chosen(l.list, l.folder, l.first));
        item(l.list, l.folder, l.first);
        EXPECT_TRUE(chosen(l.list, l.folder, l.first));
        item(l.list, l.folder, l.second);
        EXPECT_TRUE(chosen(l.list, l.folder, l.second));
        EXPECT_FALSE(chosen(l.list, l.folder, l.first)) << "one choice at a time";
    }
    auto* removeRings =
        component<eng::ui::Button>("HandDecorationPanel/CompletePanelThings/RightBar/RemoveRingsButton");
    ASSERT_TRUE(removeRings);
    frames(1);
    EXPECT_FALSE(removeRings->interactable());
    // The backgrounds tab is the open one by now, yet the tap still places Ring2, the last ring
    // chosen in the loop. The chosen ring outlives a change of tab.
    finger(3);
    EXPECT_TRUE(removeRings->interactable());
    click("HandDecorationPanel/CompletePanelThings/RightBar/RemoveRingsButton");
    frames(1);
    EXPECT_FALSE(removeRings->interactable());

    // The hand as kept, put back on a fresh screen: its shape, skin and background show as chosen.
    const KeptHand kept = hand().captureHand();
    // The hand was captured into a local value before this, so it does not depend on the screen
    // that is now left.
    nav().popMenuToState(GameState::MainMenu);
    frames(1);
    openHand("2");
    hand().restoreHand(kept);
    // These are the second items of their rows. The first ones were replaced in the loop, so the
    // kept hand holds the last choice of each list.
    EXPECT_TRUE(chosen("NailShapesList", "NailShapes", "NailShape3"));
    EXPECT_TRUE(chosen("SkinShadesList", "SkinShades", "SkinShade4"));
    EXPECT_TRUE(chosen("BackgroundsList", "Backgrounds", "Background2"));
}

TEST_F(HandRun, ANailShapeCutsAllFiveNailsAndTheEnlargedNailAndAsksForANail) {
    tab(0);
    // The cue must be up before the choice; otherwise finding it off afterwards would prove
    // nothing.
    ASSERT_TRUE(hand().visualCue2->activeInHierarchy());
    item("NailShapesList", "NailShapes", "NailShape4");
    const eng::TexturePtr shape = texture("NailShapes/NailShape4");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(nailShape(k), shape) << k;
    // The enlarged nail has its own clipping panel and must follow the same shape, or the nail
    // would change its outline when opened for painting.
    EXPECT_EQ(hand().paintNailPanel->clipTexture(), shape);
    EXPECT_TRUE(hand().nailsGuid->activeInHierarchy());
    EXPECT_FALSE(hand().visualCue2->activeSelf());

    // Opening a nail hides the hint; the next shape brings it back.
    hand().nailsGuid->setActive(false);
    // The hint has just been switched off by hand, in place of really opening a nail, so only this
    // choice can bring it back.
    item("NailShapesList", "NailShapes", "NailShape7");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(nailShape(k), texture("NailShapes/NailShape7")) << k;
    EXPECT_TRUE(hand().nailsGuid->activeInHierarchy());

    // A shape the resources do not hold takes the mask away instead of crashing.
    hand().onItemClicked("NailShape99", "NailShapes");
    // The mask becomes null on each nail, so NailShape7 from the step before must not be left in
    // place.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(nailShape(k)) << k;
}

TEST_F(HandRun, EachTabShowsOnlyItsListAndOnlyTheNailTabEndsTheFirstCue) {
    const char* lists[] = {"NailShapesList", "SkinShadesList", "RingsList", "BackgroundsList"};
    EXPECT_FALSE(shown(kLists));
    // Tab 0 comes last on purpose. Opening it ends the first cue, and the three tabs before it
    // must be seen to leave that cue on.
    for (int chosen : {1, 3, 2, 0}) {
        tab(chosen);
        EXPECT_EQ(hand().category(), chosen);
        EXPECT_TRUE(shown(kLists));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(shown(kLists + lists[k]), k == chosen) << chosen << " " << k;
        EXPECT_EQ(hand().visualCue1->activeSelf(), chosen != 0) << chosen;
        for (int k = 0; k < 4; ++k) {
            const std::string& look =
                component<eng::ui::Sprite>("HandDecorationPanel/CompletePanelThings/LeftBar/Tabs/" +
                                           std::to_string(k) + "/Icon")
                    ->spriteName();
            // The icon of the open tab carries a sprite name ending in "_selected", and the other
            // three must have dropped that ending.
            EXPECT_EQ(look.ends_with("_selected"), k == chosen) << chosen << " " << look;
        }
    }
    // A tab that names no category is a broken contract; where the build goes on, nothing changes.
    for (const std::string bad : {"", "x", "4", "-1", "1a"}) {
        // A new recorder for each value keeps the messages apart, so exactly one is expected. The
        // values cover empty text, a letter, one past the last of four lists, a negative number,
        // and a digit with something after it: "1a" must not be read as 1.
        RecordBrokenContracts contracts;
        hand().tableItemListner(bad);
        EXPECT_EQ(contracts.messages(),
                  std::vector<std::string>{"HandDecorationPanel: no category \"" + bad + "\""});
        // The loop above ended on tab 0, so category 0 and its list must still stand after each
        // refused value.
        EXPECT_EQ(hand().category(), 0) << bad;
        EXPECT_TRUE(shown(kLists + "NailShapesList")) << bad;
    }
}

TEST_F(HandRun, SkinShadesAndBackgroundsDressTheHandAndThePlainBackgroundComesBack) {
    tab(1);
    item("SkinShadesList", "SkinShades", "SkinShade3");
    EXPECT_EQ(component<TextureWidget>(kHand + "HandPicture")->texture(), texture("SkinShades/SkinShade3"));
    tab(3);
    item("BackgroundsList", "Backgrounds", "Background7");
    EXPECT_EQ(hand().screenTextures[0]->texture(), texture("Backgrounds/Background7"));
    click("HandDecorationPanel/CompletePanelThings/RightBar/RemoveBackgroundButton");
    // Removing the background sets Background0 and does not clear the texture, so the screen never
    // ends up with an empty backdrop here.
    EXPECT_EQ(hand().screenTextures[0]->texture(), texture("Backgrounds/Background0"));
    // A category other than the four, as a layout with a list more would give, takes no item.
    hand().subScrollViews.emplace_back(&world_->create("FifthList"));
    // "4" was refused in the test of the tabs, where there were four lists. With a fifth entry it
    // is accepted, so the valid range follows the size of subScrollViews.
    hand().tableItemListner("4");
    ASSERT_EQ(hand().category(), 4);
    hand().onItemClicked("Background3", "Backgrounds");
    // The item was named with the "Backgrounds" folder, but the category in force was 4. The
    // folder's name alone must not be enough to change the background.
    EXPECT_EQ(hand().screenTextures[0]->texture(), texture("Backgrounds/Background0"));
}

TEST_F(HandRun, FinishingShowsThePhotoAndTheShineASecondLater) {
    auto* emitter = world_->findComponent<eng::fx::Emitter>();
    EXPECT_FALSE(emitter) << "the shine waits in the photo view";
    click("HandDecorationPanel/CompletePanelThings/FinishCorner/NextButton");
    for (const auto& item : hand().itemsToTurnOff) EXPECT_FALSE(item->activeSelf()) << item->name();
    EXPECT_FALSE(hand().nextBtn->activeSelf());
    EXPECT_TRUE(shown("HandDecorationPanel/PhotoPanel"));
    // Searched for again by path, because the first search was made before the photo view opened
    // and found nothing.
    emitter = component<eng::fx::Emitter>("HandDecorationPanel/PhotoPanel/Stage/ShineParticles");
    ASSERT_TRUE(emitter);
    // The two waits bracket the delay of a second: at 0.9 seconds the shine is still off, and at
    // 1.05 it must be on.
    seconds(0.9f);
    EXPECT_FALSE(emitter->emitting());
    seconds(0.15f);
    EXPECT_TRUE(emitter->emitting());
}

// One row of the rating test: the rating value stored beforehand, the time spent on the photo
// view, the button used to leave, and the state she must end in once any offer has been closed.
// "offered" tells whether the rating is expected on the way out.
struct RatingCase {
    const char* name;
    int stored;
    float photoSeconds;  // how long she looks at her finished hand before leaving
    const char* leaveBy;
    GameState to;
    bool offered;
};

class RatingOffer : public HandRun, public ::testing::WithParamInterface<RatingCase> {};

// Her finished hand comes first: nothing over the photo view while she looks at it; the rating is
// offered once a run as she leaves it, a cross closes it and she goes on to where she was going.
TEST_P(RatingOffer, ComesOnceARunAsSheLeavesThePhotoView) {
    const RatingCase& c = GetParam();
    // Stored before the photo view opens, so the screen finds the value whenever it decides about
    // the offer.
    settings_->setInt("isRateDone", c.stored);
    hand().onNextButtonClicked();
    seconds(1.05f);
    EXPECT_TRUE(world_->services().get<EmitShineParticles>()->getComponent<eng::fx::Emitter>()->emitting());
    // The 1.05 seconds already spent waiting for the shine are taken off, so the total matches the
    // row: 6 leaves 4.95 and 3 leaves 1.95. A row must not ask for less than 1.05.
    seconds(c.photoSeconds - 1.05f);
    EXPECT_EQ(top(), GameState::HandDecorationPanel) << "nothing stands over her finished hand";
    EXPECT_TRUE(shown("HandDecorationPanel/PhotoPanel"));
    click(std::string("HandDecorationPanel/PhotoPanel/FinalButtons/Right/") + c.leaveBy);
    frames(1);
    // The default of -1 differs from both stored values used in the rows, so a lost key cannot
    // pass for an unchanged one.
    EXPECT_EQ(settings_->getInt("isRateDone", -1), c.stored) << "offering never stores the rating";
    if (c.offered) {
        ASSERT_EQ(top(), GameState::Rateus);
        click("RateScript/Dialog/CloseButton");
        frames(1);
    }
    EXPECT_EQ(top(), c.to);
    EXPECT_EQ(settings_->getInt("isRateDone", -1), c.stored) << "the cross stores nothing";

    // The next hand of the same run is left without the offer, unless it was never made.
    nav().popMenuToState(GameState::MainMenu);
    frames(1);
    openHand("1");
    hand().onNextButtonClicked();
    // Half a second beyond the least viewing time, so a missing offer cannot be explained by
    // leaving too soon.
    seconds(HandDecorationPanel::kRatingNotBefore + 0.5f);
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Right/HomeButton");
    frames(1);
    // True only for the row that left after 3 seconds with 0 stored: its first visit made no
    // offer, so the second still may. The two rows already offered have used up their one offer,
    // and a stored 1 rules it out altogether.
    const bool offeredNow = !c.offered && c.stored == 0;
    EXPECT_EQ(top(), offeredNow ? GameState::Rateus : GameState::MainMenu);
    if (offeredNow) {
        // The panel must report that it took the key, and then she goes on to the main menu, where
        // the home button was leading before the offer came between.
        EXPECT_TRUE(nav().createdPanels().at(GameState::Rateus)->takeBackKey()) << "the back key is a no";
        EXPECT_EQ(top(), GameState::MainMenu);
    }
}

// Six seconds is long enough for the offer and three is not, while a stored 1 prevents it even
// after six. The row's name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stored, RatingOffer,
    ::testing::Values(RatingCase{"NotRatedLeavesHome", 0, 6, "HomeButton", GameState::MainMenu, true},
                      RatingCase{"NotRatedNextCharacter", 0, 6, "NextCharacterButton",
                                 GameState::SelectionScene, true},
                      RatingCase{"NotRatedLeavesAtOnce", 0, 3, "HomeButton", GameState::MainMenu, false},
                      RatingCase{"AlreadyRated", 1, 6, "HomeButton", GameState::MainMenu, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandRun, SharingHidesThePhotoButtonsForThePictureAndBringsThemBack) {
    hand().onNextButtonClicked();
    // If the rating stands on top it is closed first, so that the click below meets the photo
    // view.
    if (top() == GameState::Rateus) nav().popMenu();
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Left/ShareButton");
    EXPECT_FALSE(shown("HandDecorationPanel/PhotoPanel/FinalButtons"));
    EXPECT_TRUE(shown("HandDecorationPanel/PhotoPanel/Stage/Logos"));
    EXPECT_TRUE(log_.contains("Capture screen"));
    // The buttons must still be away after 0.6 seconds and back after 0.75, with the logos gone
    // again. Shortening the wait in the screen below 0.6 would fail the first check, and
    // lengthening it would fail the second.
    seconds(0.6f);
    EXPECT_FALSE(shown("HandDecorationPanel/PhotoPanel/FinalButtons"));
    seconds(0.15f);
    EXPECT_TRUE(shown("HandDecorationPanel/PhotoPanel/FinalButtons"));
    EXPECT_FALSE(shown("HandDecorationPanel/PhotoPanel/Stage/Logos"));
}

// The button is given as a path below FinalButtons, with its side. The more games button leads to
// no other panel, so its row expects to stay on the hand screen.
struct LeaveCase {
    const char* button;
    GameState to;
};

class Leaving : public HandRun, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, ThePhotoViewButtonsLeadOn) {
    hand().onNextButtonClicked();
    if (top() == GameState::Rateus) nav().popMenu();
    click(std::string("HandDecorationPanel/PhotoPanel/FinalButtons/") + GetParam().button);
    frames(1);
    EXPECT_EQ(top(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Leaving,
                         ::testing::Values(LeaveCase{"Right/HomeButton", GameState::MainMenu},
                                           LeaveCase{"Right/NextCharacterButton", GameState::SelectionScene},
                                           LeaveCase{"Right/MoreGamesButton",
                                                     GameState::HandDecorationPanel}),
                         [](const auto& info) {
                             // A slash is not allowed in a test's name, so only the part after it
                             // is used: "Right/HomeButton" becomes "HomeButton".
                             std::string button = info.param.button;
                             return button.substr(button.find('/') + 1);
                         });

TEST_F(HandRun, NavigateToSelectionIsNextCharacterByAnotherName) {
    hand().navigateToSelection();
    EXPECT_EQ(top(), GameState::SelectionScene);
}

TEST_F(HandRun, EnableGridWrapSwitchesTheListOn) {
    eng::Object& list = world_->create("List");
    auto* wrap = list.addComponent<eng::ui::WrapList>();
    // Switched off first, so that finding it on afterwards can only be the work of enableGridWrap.
    wrap->setEnabled(false);
    hand().enableGridWrap(&list);
    EXPECT_TRUE(wrap->enabled());
    RecordBrokenContracts contracts;
    hand().enableGridWrap(&world_->create("NoList"));
    hand().enableGridWrap(nullptr);
    // An object without a WrapList and a null pointer are answered with the same message, hence
    // two equal entries.
    EXPECT_EQ(
        contracts.messages(),
        std::vector<std::string>(2, "HandDecorationPanel: EnableGridWrap was given no wrap-around list"));
}

TEST_F(HandRun, EveryButtonReachesAnOperation) {
    // Bindings to missing operations are error lines; the screens' buttons must have none.
    tab(0);
    item("NailShapesList", "NailShapes", "NailShape2");
    tab(2);
    item("RingsList", "Rings", "Ring3");
    finger(0);
    click("HandDecorationPanel/CompletePanelThings/RightBar/RemoveRingsButton");
    click("HandDecorationPanel/CompletePanelThings/RightBar/RemoveBackgroundButton");
    click("HandDecorationPanel/CompletePanelThings/FinishCorner/NextButton");
    if (top() == GameState::Rateus) nav().popMenu();
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Right/MoreGamesButton");
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Left/CameraButton");
    // Gives the delayed work started by the clicks, such as the shine, time to run, so that its
    // errors are caught as well.
    seconds(1.5f);
    // Comparing with an empty list, not just a count, makes a failure print the error texts
    // themselves.
    EXPECT_EQ(log_.texts(eng::LogLevel::Error), std::vector<std::string>{});
}

TEST(BareHandScreen, EveryOperationOnAnEmptySceneLogsAndGoesOn) {
    eng::Log::Capture log;
    eng::World world;
    world.create("Sharer").addComponent<ScreenshotSharer>();
    RecordBrokenContracts contracts;  // no navigation in this world: each ask for it is noted
    eng::Object& o = world.create("Hand");
    auto* screen = o.addComponent<HandDecorationPanel>();
    world.frame(1.0f / 60);
    EXPECT_TRUE(log.contains("HandDecorationPanel: handTxt has no texture widget"));
    // Each category's item, with the four lists wired to nothing.
    screen->subScrollViews.resize(4);
    // The four entries hold nothing but still make categories 0 to 3 valid, so each item click
    // gets past the choice of category and meets the missing parts behind it.
    for (int category = 0; category < 4; ++category) {
        screen->tableItemListner(std::to_string(category));
        screen->onItemClicked("NailShape2", "NailShapes");
    }
    // With no entries left even "0" is out of range, which is where the "no category" message
    // accepted at the end comes from.
    screen->subScrollViews.clear();
    screen->tableItemListner("0");
    screen->fingerListner("0");
    screen->removeRings();
    screen->removeBackground();
    screen->resetHand();
    screen->onNextButtonClicked();
    screen->onShareButtonClicked();
    screen->onClickHomeButton();
    screen->nextCharacterClicked();
    screen->morefunButtonClicked();
    // 120 frames of a sixtieth make two seconds, enough for the shine's delay of one second to run
    // out and its message to be logged.
    for (int i = 0; i < 120; ++i) world.frame(1.0f / 60);
    EXPECT_TRUE(log.contains("HandDecorationPanel: nail 4 is not inside a clipping panel"));
    EXPECT_TRUE(log.contains("HandDecorationPanel: no ring slot for the finger \"0\""));
    EXPECT_TRUE(log.contains("HandDecorationPanel: the scene has no shine effect"));
    // A tab with no list of its own is the one other mistake a bare screen can show.
    for (const std::string& m : contracts.messages())
        EXPECT_TRUE(m.find("no service registered") != std::string::npos ||
                    m == "HandDecorationPanel: no category \"0\"")
            << m;
}

namespace {

// A screen that says, when it is captured, whether the photo view was up and which hints were drawn.
struct SeenScreen : eng::ScreenCapture {
    // Borrowed, not owned. It must be set before the first capture, because captureScreen uses it
    // at once.
    eng::World* world = nullptr;
    std::vector<std::string> seen;
    std::optional<eng::Image> captureScreen() override {
        // The path starts at "Main Camera" because the world is asked directly, without the
        // fixture's helpers. The entry begins with the view and gains " + hint " and a name for
        // each hint drawn, so a clean picture is just "dressing" or "photo view".
        std::string what =
            world->findByPath("Main Camera/HandDecorationPanel/PhotoPanel")->activeInHierarchy()
                ? "photo view"
                : "dressing";
        world->forEachLive([&](eng::Object& o) {
            if (o.getComponent<Hint>()) {
                // A hint counts only if its widget is visible, since a live hint that is not drawn
                // would not be in the picture.
                const auto* w = o.getComponent<eng::ui::Widget>();
                if (w && w->visible) what += " + hint " + o.name();
            }
            return true;
        });
        seen.push_back(what);
        return eng::Image{4, 2, 4, std::vector<std::uint8_t>(32, 90)};
    }
};

}  // namespace

class HandPictures : public HandRun {
  protected:
    // The fakes are registered before the scene is built, so the screens find them in place of the
    // real services. The world receives only pointers; the fixture keeps the objects.
    void beforeScene() override {
        screen_.world = world_.get();
        world_->setService<eng::ScreenCapture>(&screen_);
        world_->setService<GallerySaver>(&saver_);
    }
    void TearDown() override {
        // The scene is taken down before its picture folder is deleted. The error code form of
        // remove_all keeps a failed deletion from throwing out of the test.
        HandRun::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(pictures_, ec);
    }
    // Only queues the key; the screen reacts when a frame runs, so callers follow this with
    // frames().
    void backKey() { world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back}); }

    // The order of these members matters, as they are built from top to bottom: store_ needs the
    // folder's path, and saver_ needs both screen_ and store_.
    std::filesystem::path pictures_ = testFolder("hand-pictures");
    SeenScreen screen_;
    eng::PictureStore store_{pictures_.string()};
    GallerySaver saver_{screen_, store_};
};

// The camera tapped and the back key a moment after: the picture kept is the finished hand.
TEST_F(HandPictures, TheCameraThenTheBackKeyKeepsThePhotoViewsPicture) {
    hand().onNextButtonClicked();
    seconds(2);
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Left/CameraButton");
    frames(1);
    backKey();
    frames(2);
    // Without this the test would prove little: the back key must really have closed the photo
    // view before the saved picture is looked at.
    ASSERT_FALSE(shown("HandDecorationPanel/PhotoPanel")) << "back closed the photo view";
    seconds(1);
    // One capture, taken while the photo view was still up, and one file saved from it. The back
    // key must neither cancel the picture nor cause a second one.
    EXPECT_EQ(screen_.seen, (std::vector<std::string>{"photo view"}));
    EXPECT_EQ(saver_.savedFiles().size(), 1u);
    EXPECT_FALSE(shown("HandDecorationPanel/PhotoPanel/CameraFlash"));
}

class HandPicturesAt : public HandPictures, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Hints on the hand, from the settings row's camera, from the share and on the photo view: none is
// ever in a picture, and the screen shows one hint at a time, on a wide screen and held upright.
TEST_P(HandPicturesAt, NoPictureHoldsAHintAndOneHintShowsAtATime) {
    // A width of 0 means the screen keeps the size it was built with; otherwise two frames follow
    // the change before anything is clicked.
    if (const auto [width, height] = GetParam(); width > 0) {
        world_->setScreenSize(width, height);
        frames(2);
    }
    tab(1);  // the tab's cue now points at the open list
    tab(2);
    item("RingsList", "Rings", "Ring3");  // asks for a finger
    frames(2);
    auto drawn = [&] {
        int n = 0;
        world_->forEachLive([&](eng::Object& o) {
            const auto* w = o.getComponent<eng::ui::Widget>();
            // The whole condition adds 0 or 1, by the same test of visibility that SeenScreen
            // applies when a picture is taken.
            n += o.getComponent<Hint>() && w && w->visible;
            return true;
        });
        return n;
    };
    // Both the tab's cue and the finger hint have been called for by now, and just one of them may
    // be drawn.
    EXPECT_EQ(drawn(), 1);
    click("HandDecorationPanel/SettingMenu/MenuButton");
    click("HandDecorationPanel/SettingMenu/CameraButton");
    frames(1);
    // The share is asked for directly while she is still dressing the hand, which gives the second
    // "dressing" entry after the one from the settings row's camera.
    world_->services().get<ScreenshotSharer>()->onShare();
    frames(1);
    hand().onNextButtonClicked();
    seconds(2);
    EXPECT_EQ(drawn(), 0) << "the photo view is her hand alone";
    click("HandDecorationPanel/PhotoPanel/FinalButtons/Left/CameraButton");
    frames(2);
    // A hint was on screen just before the first picture, yet no entry carries " + hint ", so
    // hints must be put away before the capture and not after it.
    EXPECT_EQ(screen_.seen, (std::vector<std::string>{"dressing", "dressing", "photo view"}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HandPicturesAt, ::testing::Values(std::pair{0, 0}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             // A size is named like "1080x1920", and the pair of zeros becomes
                             // "AsBuilt".
                             return info.param.first ? std::to_string(info.param.first) + "x" +
                                                           std::to_string(info.param.second)
                                                     : std::string("AsBuilt");
                         });
