/*
 * Leads the washing through its four tools in order, with GameManager's washing step as the count
 * of finished ones. Creation sets the count to 0 and opens the first table button. A tap brings
 * the matching tool onto the screen, and when that tool is done its "EnableNextItem" message
 * closes the finished slot and opens the next. At a count of four the next button appears instead.
 */
#include "game/screens/handwash/hand_wash_panel.hpp"

#include <charconv>
#include <string>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/cell_number.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"

namespace varnique {

namespace {

// Positions count from 0 and finished steps from 1, so the cream at position 3 is done when the
// count is 4.
constexpr int kCreamPosition = 3;
constexpr int kStepsInAll = 4;

template <class T>
T* componentOf(eng::Object* o) {
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

void HandWashPanel::registerHandlers(eng::Handlers<HandWashPanel>& h) {
    // ApplyWashingMAterial::stepDone sends this name as a string, so both places must change
    // together.
    h.on("EnableNextItem", &HandWashPanel::enableNextItem);
    h.on("EnableItem", &HandWashPanel::enableItem);
    h.on("TableItemListner", &HandWashPanel::tableItemListner);
    h.on("NextButton", &HandWashPanel::goNext);
    h.on("EnableWrapeMode", &HandWashPanel::enableWrapeMode);
}

eng::Object* HandWashPanel::tableItem(int i) const {
    if (i < 0 || i >= int(tableItems.size())) return nullptr;
    return tableItems[std::size_t(i)].get();
}

// The slot is the table button's parent: it carries the grow and move tweens, while the button
// itself carries the pulse.
eng::Object* HandWashPanel::slot(int i) const {
    eng::Object* item = tableItem(i);
    return item ? item->parent() : nullptr;
}

void HandWashPanel::onCreate() {
    GameManager* manager = world().services().get<GameManager>();
    // Must come before enableNextItem below, which would otherwise act on the count left by an
    // earlier washing.
    if (manager) manager->setWashingStep(0);

    const std::string path = "SkinShades/" + (manager ? manager->character() : std::string());
    eng::TexturePtr hand = world().resources().loadTexture(path);
    if (auto* picture = componentOf<eng::ui::TextureWidget>(handTxt.get())) {
        picture->setTexture(hand);
        if (hand) picture->makePixelPerfect();
    } else {
        eng::logWarning("HandWashPanel: the hand picture is not set");
    }

    enableNextItem();
    // Runs after the new hand is loaded and held, so that texture counts as used.
    world().resources().releaseUnused();
}

bool HandWashPanel::holdsWork() const {
    const GameManager* manager = world().services().get<GameManager>();
    if (manager && manager->washingStep() > 0) return true;
    // The count stays at 0 until the first tool is finished, so a tool already out on the screen
    // also counts as work.
    for (const eng::Ref<eng::Object>& tool : screenItems)
        if (const eng::Object* t = tool.get(); t && t->activeSelf()) return true;
    return false;
}

void HandWashPanel::enableNextItem() {
    GameManager* manager = world().services().get<GameManager>();
    const int s = manager ? manager->washingStep() : 0;
    // With s = 2, mark 1 is shown, slot 1 shrinks and stops moving, slot 2 starts moving, and
    // enableItem(2) opens its button. With s = 4 there is no further slot to move. At s = 0
    // nothing has been finished, so only the first button is opened.
    if (s != 0) {
        if (s - 1 < int(doneMarks.size()))
            if (eng::Object* mark = doneMarks[std::size_t(s - 1)].get()) mark->setActive(true);
        eng::Object* done = slot(s - 1);
        if (auto* shrink = componentOf<eng::ui::TweenScale>(done)) shrink->playReverse();
        if (auto* motion = componentOf<eng::ui::TweenPosition>(done)) motion->setEnabled(false);
        if (s <= kCreamPosition)
            if (auto* motion = componentOf<eng::ui::TweenPosition>(slot(s))) motion->setEnabled(true);
    }
    enableItem(s);
}

void HandWashPanel::enableItem(int itemIndexToOn) {
    GameManager* manager = world().services().get<GameManager>();
    // The finished count decides here, whatever index was passed; enableNextItem passes 4, which
    // is no table position.
    if (manager && manager->washingStep() == kStepsInAll) {
        if (auto* cream = componentOf<eng::ui::Button>(tableItem(kCreamPosition)))
            cream->setInteractable(false);
        if (eng::Object* next = nextButton.get())
            next->setActive(true);
        else
            eng::logWarning("HandWashPanel: the next button is not set");
        return;
    }
    // Every button is closed first, so that at most one table button can be tapped afterwards.
    for (auto& item : tableItems) {
        if (auto* b = componentOf<eng::ui::Button>(item.get())) b->setInteractable(false);
        if (auto* pulse = componentOf<eng::ui::TweenScale>(item.get())) pulse->setEnabled(false);
    }
    if (auto* b = componentOf<eng::ui::Button>(tableItem(itemIndexToOn)))
        b->setInteractable(true);
    else
        eng::logWarning("HandWashPanel: no table button at position " + std::to_string(itemIndexToOn));
}

void HandWashPanel::tableItemListner(eng::Object* toolParent, eng::Object* tool) {
    if (!ENG_VERIFY(toolParent && tool, "HandWashPanel: a table button was tapped without its slot")) return;
    const std::string& name = toolParent->name();
    int i = -1;
    // The slot's name holds the tool's number. readCellNumber fills i inside the condition, and
    // the range tests must stay ahead of the indexing.
    if (!ENG_VERIFY(
            readCellNumber(name, i) && i >= 0 && i < int(screenItems.size()) && screenItems[std::size_t(i)],
            "HandWashPanel: no tool on the screen for the table slot '" + name + "'"))
        return;
    screenItems[std::size_t(i)]->setActive(true);

    if (auto* grow = toolParent->getComponent<eng::ui::TweenScale>()) grow->playForward();
    if (auto* pulse = tool->getComponent<eng::ui::TweenScale>()) pulse->setEnabled(false);
    // Stopping the pulse can leave the button at an in-between size, so its scale is put back to
    // 1.
    tool->setLocalScale({1, 1, 1});
    // Picked by place: the slot's fourth child is the one that fades, so reordering the children
    // changes which one does.
    if (auto* fade = componentOf<eng::ui::TweenAlpha>(toolParent->child(3))) fade->setEnabled(true);
}

void HandWashPanel::goNext() {
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playButtonClickSound();
    // The washing count isn't tested here; enableItem shows the next button once all four steps
    // are done.
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::HandDecorationPanel);
    else
        eng::logError("HandWashPanel: no navigation to lead on with");
}

void HandWashPanel::enableWrapeMode(eng::Object* grid) {
    // A null grid and a grid without the list both give null, so one check covers both.
    auto* wrap = componentOf<eng::ui::WrapList>(grid);
    if (!ENG_VERIFY(wrap, "HandWashPanel: EnableWrapeMode needs a grid with a wrap-around list")) return;
    wrap->setEnabled(true);
}

}  // namespace varnique
