/*
 * Answers the taps on a row of menu buttons. One handler slides the row in or out and switches its
 * touch areas along with it; the others ask services of the world to act, or change the global
 * volume. The volume itself is the only record of sound on or off, and the two icons follow it.
 */
#include "game/screens/menus/setting.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/tween.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/global_volume.hpp"
#include "game/screens/menus/leave_round_popup.hpp"

namespace varnique {

void Setting::onCreate() {
    showSoundIcon(globalVolume(world()) != 0);
}

void Setting::showSoundIcon(bool soundOn) {
    if (eng::Object* off = musicOff.get()) off->setActive(!soundOn);
    if (eng::Object* on = musicOn.get()) on->setActive(soundOn);
}

void Setting::onClick() {
    // One direction for the whole row, chosen before the first button moves.
    const bool slideBack = buttonsOut_;
    // A missing button ends the loop, so those after it stay where they are. On a first tap
    // buttonsOut_ is false, so slideBack is false, the tweens play with true and the touch areas
    // go on; the next tap reverses all of it.
    for (const eng::Ref<eng::Object>& ref : buttons) {
        eng::Object* button = ref.get();
        if (!button) {
            eng::logError("Setting: a button of the menu is missing");
            return;
        }
        if (auto* slide = button->getComponent<eng::ui::TweenPosition>()) slide->play(!slideBack);
        if (auto* area = button->getComponent<eng::phys::TouchArea>()) area->setEnabled(!slideBack);
        buttonsOut_ = !slideBack;
    }
}

void Setting::onCameraButtonClicked() {
    if (CaptureGalleryScreenshot* capture = world().services().get<CaptureGalleryScreenshot>())
        capture->takeScreenshot();
}

// One tap never throws away her work: over a half-washed or half-dressed hand, both ask first.
void Setting::homeBtnCallBack() {
    LeaveRoundPopup::leave(world(), LeaveRoundPopup::Way::Home);
}

void Setting::retryBtnCallBack() {
    LeaveRoundPopup::leave(world(), LeaveRoundPopup::Way::Retry);
}

void Setting::soundOnBtnCallBack() {
    // Any volume but 0 counts as on. A partial level is not remembered: after off and on again it
    // is 1.
    if (globalVolume(world()) != 0) {
        setGlobalVolume(world(), 0);
        showSoundIcon(false);
    } else {
        setGlobalVolume(world(), 1);
        showSoundIcon(true);
    }
}

void Setting::onPopupBtnClicked() {
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::GDPRConsentWithdrawalPopup);
}

void Setting::registerHandlers(eng::Handlers<Setting>& h) {
    h.on("OnClick", &Setting::onClick);
    h.on("OnCameraButtonClicked", &Setting::onCameraButtonClicked);
    h.on("HomeBtnCallBack", &Setting::homeBtnCallBack);
    h.on("RetryBtnCallBack", &Setting::retryBtnCallBack);
    h.on("SoundOnBtnCallBack", &Setting::soundOnBtnCallBack);
    h.on("OnPopupBtnClicked", &Setting::onPopupBtnClicked);
}

}  // namespace varnique
