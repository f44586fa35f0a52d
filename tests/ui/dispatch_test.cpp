/*
 * Checks how touches find their way to objects on screen and what those objects are then told. The
 * tests put pads or buttons into a small scene, play fingers with down, move, up and tap, and
 * compare the ordered events that a recorder noted. They cover which area wins, when a release
 * counts as a click, how bindings carry their arguments, and how a held object follows its finger.
 * Frames run between the steps of a gesture, so that each step is dispatched on its own.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::eventsOf;
using uitest::Recorder;
using uitest::Scene;

namespace {

// One overlap of two pads. A is created before B, so B wins a full tie, and the winner is given by
// name.
struct TopCase {
    const char* name;
    int depthA, depthB;  // widget depths
    int panelA, panelB;  // depths of the panels around them
    bool hideB, areaOffB;
    const char* winner;
};

class Topmost : public ::testing::TestWithParam<TopCase> {};

TEST_P(Topmost, OnlyTheTopmostAreaUnderTheFingerIsPressed) {
    const TopCase& c = GetParam();
    Scene s;
    // Widget depths only compare inside one panel: cases with equal panel depths share one.
    Object& pa = ui::panel(*s.root, {.name = "PA", .depth = c.panelA});
    // With a shared panel, panelB is not used on its own, since it equals panelA.
    Object& pb = c.panelA == c.panelB ? pa : ui::panel(*s.root, {.name = "PB", .depth = c.panelB});
    Object& a = s.pad("A", {0, 0}, &pa, c.depthA);
    Object& b = s.pad("B", {20, 0}, &pb, c.depthB);
    b.getComponent<ui::Widget>()->visible = !c.hideB;
    b.getComponent<phys::TouchArea>()->setEnabled(!c.areaOffB);
    // The pads lie at x = 0 and x = 20, so x = 10 is over both, and only the ordering rules can
    // decide.
    s.tap({10, 0});
    // The complete order of a tap: the press is undone first, then come the release and the click.
    std::vector<std::string> clicked{"press", "unpress", "release", "click"};
    Object& win = std::string(c.winner) == "A" ? a : b;
    Object& lose = &win == &a ? b : a;
    EXPECT_EQ(eventsOf(win), clicked);
    EXPECT_TRUE(eventsOf(lose).empty());
}

// The names tell the rule under test. In PanelDepthBeatsWidgetDepth, A has widget depth 0 in a
// panel of depth 1 and still beats B with widget depth 9 in a panel of depth 0. The last two cases
// start from a tie that B would win, then take B out of the running.
INSTANTIATE_TEST_SUITE_P(Cases, Topmost,
                         ::testing::Values(TopCase{"LaterInTree", 0, 0, 0, 0, false, false, "B"},
                                           TopCase{"HigherWidgetDepth", 5, 0, 0, 0, false, false, "A"},
                                           TopCase{"PanelDepthBeatsWidgetDepth", 0, 9, 1, 0, false, false,
                                                   "A"},
                                           TopCase{"HiddenWidgetSkipped", 0, 0, 0, 0, true, false, "A"},
                                           TopCase{"SwitchedOffAreaSkipped", 0, 0, 0, 0, false, true, "A"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dispatch, ClipOfAPanelHidesTheAreasOutsideIt) {
    Scene s;
    Object& clip = ui::panel(*s.root, {.name = "Clip", .clipping = true, .clipSize = {100, 100}});
    Object& inside = s.pad("Inside", {0, 0}, &clip);
    Object& outside = s.pad("Outside", {200, 0}, &clip);
    s.tap({0, 0});
    // The clip is 100 wide around x = 0 and so ends at x = 50, far from the pad at 200.
    s.tap({200, 0});
    EXPECT_EQ(eventsOf(inside).size(), 4u);
    EXPECT_TRUE(eventsOf(outside).empty());
    auto targets = ui::touchTargets(s.world);
    // The list of touch targets follows the same clipping as the taps do.
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].path, "UI/Clip/Inside");
}

// A gesture that starts on A at x = 40: where the finger moves, where it lifts, and what A should
// have received by then.
struct ReleaseCase {
    const char* name;
    Vec2 moveTo, releaseAt;
    std::vector<std::string> events;
};

class Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, GoesToThePressedAreaAndClicksOnlyOverItOrNearTheStart) {
    const ReleaseCase& c = GetParam();
    Scene s;
    Object& a = s.pad("A", {0, 0});
    Object& b = s.pad("B", {300, 0});
    s.down(1, {40, 0});
    s.frames();
    s.move(1, c.moveTo);
    s.frames();
    s.up(1, c.releaseAt);
    s.frames();
    EXPECT_EQ(eventsOf(a), c.events);
    // B gets nothing even when the finger lifts right over it, because the touch belongs to the
    // area that was pressed.
    EXPECT_TRUE(eventsOf(b).empty());
}

// A drag is told for each change of position, including one that comes with the release:
// AwayAndBack goes from 40 to 300 and lifts at 10, which makes two drags. JustOutsideButNear ends
// 15 units from its start and still clicks although it has left the pad, while OverAnother ends
// 260 units away and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Release,
    ::testing::Values(
        ReleaseCase{"OverIt", {0, 0}, {0, 0}, {"press", "drag", "unpress", "release", "click"}},
        ReleaseCase{
            "AwayAndBack", {300, 0}, {10, 0}, {"press", "drag", "drag", "unpress", "release", "click"}},
        ReleaseCase{"OverAnother", {300, 0}, {300, 0}, {"press", "drag", "unpress", "release"}},
        ReleaseCase{
            "JustOutsideButNear", {55, 0}, {55, 0}, {"press", "drag", "unpress", "release", "click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dispatch, FingersAreIndependentAndARestingFingerDoesNotBlockATap) {
    Scene s;
    Object& a = s.pad("A", {-300, 0});
    Object& b = s.pad("B", {300, 0});
    s.down(1, {-300, 0});
    s.frames();
    // The second finger has its own id, so its tap is followed separately while finger 1 stays
    // down.
    s.tap({300, 0}, 2);
    EXPECT_EQ(eventsOf(b), (std::vector<std::string>{"press", "unpress", "release", "click"}));
    EXPECT_EQ(eventsOf(a), (std::vector<std::string>{"press"}));
    // Resting for more frames adds no events: the full list checked at the end has no drag in it.
    s.frames(3);
    s.up(1, {-300, 0});
    s.frames();
    EXPECT_EQ(eventsOf(a), (std::vector<std::string>{"press", "unpress", "release", "click"}));
}

TEST(Dispatch, ADisabledButtonTakesTheTouchButNothingHappens) {
    Scene s;
    Object& under = s.pad("Under", {0, 0});
    Object& target = s.world.create("Target", s.root);
    target.addComponent<Recorder>();
    Object& b = ui::button(
        *s.root, {.name = "B", .sprite = "", .size = {100, 100}, .onClick = {ui::bind(target, "OnClick")}});
    // A button that is not interactable still covers the pad beneath it, so the tap is swallowed
    // and does not fall through to Under.
    b.getComponent<ui::Button>()->setInteractable(false);
    s.tap({0, 0});
    EXPECT_TRUE(eventsOf(target).empty());
    EXPECT_TRUE(eventsOf(under).empty());
    // The same tap now works, which shows that the silence before came from the switch and not
    // from a wrong binding.
    b.getComponent<ui::Button>()->setInteractable(true);
    s.tap({0, 0});
    EXPECT_EQ(eventsOf(target), (std::vector<std::string>{"click"}));
}

TEST(Dispatch, BindingsPassTheirArgumentsAndACopiedButtonCallsTheCopy) {
    Scene s;
    Object& screen = s.world.create("Screen", s.root);
    screen.addComponent<Recorder>();
    Object& folder = s.world.create("Gems", &screen);
    Object& cell = ui::button(folder, {.name = "Gem5", .sprite = "", .size = {100, 100}});
    // Both bindings run on one click, in the order of this list. The first passes the button's
    // name and its parent's, which is why the folder is named "Gems".
    cell.getComponent<ui::Button>()->onClick = {ui::bindSenderAndParentName(screen, "OnItemClicked"),
                                                ui::bindSender(screen, "Picked")};
    s.tap({0, 0});
    EXPECT_EQ(eventsOf(screen), (std::vector<std::string>{"item Gem5 Gems", "picked Gem5"}));

    // Copied after the first tap, so the copy's recorder already holds those two events, and its
    // own tap brings it to four.
    Object& copy = s.world.instantiate(screen, s.root);
    copy.setLocalPosition({400, 0, 0});
    s.frames();
    s.tap({400, 0});
    // Still two: the bindings inside the copied tree now point to the copy's screen and no longer
    // reach the original.
    EXPECT_EQ(eventsOf(screen).size(), 2u);
    EXPECT_EQ(eventsOf(copy),
              (std::vector<std::string>{"item Gem5 Gems", "picked Gem5", "item Gem5 Gems", "picked Gem5"}));
}

TEST(Dispatch, ABindingWithoutAReceiverIsAnErrorLine) {
    Scene s;
    Object& target = s.world.create("Target", s.root);
    ui::button(*s.root, {.name = "B", .sprite = "", .onClick = {ui::bind(target, "Nope")}});
    // Has to exist before the tap, because the missing receiver shows up only as a log line while
    // the tap itself carries on.
    Log::Capture log;
    s.tap({0, 0});
    EXPECT_TRUE(log.contains("Binding Nope has no receiver on UI/Target"));
}

TEST(Dispatch, TouchTargetsListTopmostFirstWithScreenRectangles) {
    Scene s;
    s.pad("Low", {0, 0}, nullptr, 0, {150, 150});
    // The same place and size as Low, so the depth of 3 alone puts it first.
    s.pad("High", {0, 0}, nullptr, 3, {150, 150});
    auto t = ui::touchTargets(s.world);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].path, "UI/High");
    EXPECT_EQ(t[1].path, "UI/Low");
    // 150 units at 720/1080 pixels a unit, centred on the 1280x720 screen.
    EXPECT_NEAR(t[0].screen.x, 590, 0.01);
    // 150 * 720 / 1080 is 100 pixels, and half of that off the screen's centre at (640, 360) gives
    // 590 and 310.
    EXPECT_NEAR(t[0].screen.y, 310, 0.01);
    EXPECT_NEAR(t[0].screen.w, 100, 0.01);
}

TEST(Dispatch, DragFollowMovesTheHeldObjectWithTheFinger) {
    Scene s;
    Object& tool = s.pad("Tool", {0, 0});
    tool.addComponent<ui::DragFollow>();
    s.down(1, {0, 0});
    s.frames();
    s.move(1, {120, -60});
    s.frames();
    EXPECT_NEAR(tool.worldPosition().x, 120, 0.01);
    EXPECT_NEAR(tool.worldPosition().y, -60, 0.01);
    s.up(1, {120, -60});
    s.frames();
    s.move(1, {300, 0});  // a finger that is up moves nothing
    s.frames();
    EXPECT_NEAR(tool.worldPosition().x, 120, 0.01);
}

// A 400 x 200 panel whose mask is solid on its left half only; a 40 x 40 tool held on it.
TEST(Dispatch, AConfinedDragFollowSlidesAlongItsPanelsEdgeAndStaysOnTheMask) {
    Scene s;
    auto mask = std::make_shared<Texture>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) mask->setPixel32(x, y, {255, 255, 255, std::uint8_t(x < 2 ? 255 : 0)});
    Object& panel = ui::panel(*s.root, {.name = "Nail", .clipSize = {400, 200}, .clipTexture = mask});
    Object& tool = s.pad("Tool", {-100, 0}, &panel, 0, {40, 40});
    auto* follow = tool.addComponent<ui::DragFollow>();
    follow->confined = true;
    // With a share of 1 the whole tool has to stay on the solid part, so its centre stops half its
    // width, 20 units, before an edge.
    follow->insideShare = 1;
    // Each drag takes the tool at its present centre and lifts the finger at the end, so the next
    // one starts from wherever the tool came to rest.
    auto dragBy = [&](Vec2 d) {
        const Vec2 at = tool.worldPosition().xy();
        s.down(1, at);
        s.frames();
        s.move(1, at + d);
        s.frames();
        s.up(1, at + d);
        s.frames();
    };
    // The finger asks for x = -400, but the panel's left edge is at -200, so the centre stops at
    // -200 + 20 = -180.
    dragBy({-300, 50});  // off the left edge, and up a little
    EXPECT_NEAR(tool.worldPosition().x, -180, 2) << "its side stops at the panel's edge";
    EXPECT_NEAR(tool.worldPosition().y, 50, 0.5) << "the upward part of the move still happens";
    // From -180 the finger asks for x = 220. The solid half ends at x = 0, so the tool stops at
    // -20, well before the panel's own edge at 200.
    dragBy({400, 0});  // into the clear half of the mask
    EXPECT_NEAR(tool.worldPosition().x, -20, 2);
    EXPECT_TRUE(ui::panelAllows(ui::confiningPanelOf(tool), tool.worldPosition().xy()));

    // Not confined, it goes wherever the finger goes.
    follow->confined = false;
    // From -20 the full 500 units now apply, which carries the tool to 480, beyond the panel's
    // edge and its mask.
    dragBy({500, 0});
    EXPECT_NEAR(tool.worldPosition().x, 480, 0.5);
}

TEST(Dispatch, AButtonBouncesWhilePressedAndComesBack) {
    Scene s;
    Object& b = ui::button(*s.root, {.name = "B", .sprite = ""});
    s.down(1, {0, 0});
    // Ten frames give the bounce time to shrink the button visibly while the finger is still down.
    s.frames(10);
    EXPECT_LT(b.localScale().x, 0.95f);
    s.up(1, {0, 0});
    s.frames(30);
    // The scale has to come back to 1 itself; a small remainder would add up over many presses.
    EXPECT_FLOAT_EQ(b.localScale().x, 1.0f);
}

}  // namespace
