#include "game/screens/nailart/gem_adjustment.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"

namespace {

eng::Object* currentGem() {
    GameManager* manager = GameManager::Instance();
    eng::Object* gem = manager ? manager->currentlyClickedGem.get() : nullptr;
    return gem && !gem->doomed() ? gem : nullptr;
}

eng::ui::Widget* currentGemWidget() {
    eng::Object* gem = currentGem();
    return gem ? gem->getComponent<eng::ui::Widget>() : nullptr;
}

int height(const eng::ui::Widget& w) {
    return static_cast<int>(std::lround(w.size.y));
}

void setHeight(eng::ui::Widget& w, int h) {
    w.size.y = static_cast<float>(h);
}

// A press with nothing to act on is told once, not every frame.
bool noteMissing(bool found, bool press, const char* who) {
    if (!found && press) eng::logInfo(std::string(who) + ": there is no gem to change");
    return found;
}

}  // namespace

void ApplyContration::OnPress(bool press) {
    eng::ui::Widget* gem = currentGemWidget();
    if (!noteMissing(gem, press, "ApplyContration")) {
        contractPressed = false;
        return;
    }
    if (height(*gem) > kSmallest) afterPressed = false;
    contractPressed = press && !afterPressed;
}

void ApplyContration::onUpdate() {
    if (!contractPressed) return;
    eng::ui::Widget* gem = currentGemWidget();
    if (!gem) return;
    setHeight(*gem, height(*gem) - kStep);
    if (height(*gem) < kSmallest) {
        contractPressed = false;
        afterPressed = true;
    }
}

void ApplyContration::registerHandlers(eng::Handlers<ApplyContration>& h) {
    h.on("OnPress", &ApplyContration::OnPress);
}

void ApplyExpand::OnPress(bool press) {
    eng::ui::Widget* gem = currentGemWidget();
    if (!noteMissing(gem, press, "ApplyExpand")) {
        gemPressed = false;
        return;
    }
    if (height(*gem) < kLargest) afterPressed = false;
    gemPressed = press && !afterPressed;
}

void ApplyExpand::onUpdate() {
    if (!gemPressed) return;
    eng::ui::Widget* gem = currentGemWidget();
    if (!gem) return;
    setHeight(*gem, height(*gem) + kStep);
    if (height(*gem) > kLargest) {
        gemPressed = false;
        afterPressed = true;
    }
}

void ApplyExpand::registerHandlers(eng::Handlers<ApplyExpand>& h) {
    h.on("OnPress", &ApplyExpand::OnPress);
}

void ApplyLeftRotation::OnPress(bool press) {
    contractPressed = noteMissing(currentGem(), press, "ApplyLeftRotation") && press && !afterPressed;
}

void ApplyLeftRotation::onUpdate() {
    if (!contractPressed) return;
    eng::Object* gem = currentGem();
    if (!gem) return;
    gem->setLocalRotation(gem->localRotation() + kStep);
    if (gem->localRotation() >= 360) gem->setLocalRotation(0);
}

void ApplyLeftRotation::registerHandlers(eng::Handlers<ApplyLeftRotation>& h) {
    h.on("OnPress", &ApplyLeftRotation::OnPress);
}

void ApplyRightRotation::OnPress(bool press) {
    contractPressed = noteMissing(currentGem(), press, "ApplyRightRotation") && press && !afterPressed;
}

void ApplyRightRotation::onUpdate() {
    if (!contractPressed) return;
    eng::Object* gem = currentGem();
    if (!gem) return;
    gem->setLocalRotation(gem->localRotation() - kStep);
    if (gem->localRotation() <= -360) gem->setLocalRotation(0);
}

void ApplyRightRotation::registerHandlers(eng::Handlers<ApplyRightRotation>& h) {
    h.on("OnPress", &ApplyRightRotation::OnPress);
}
