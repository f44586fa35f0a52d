#include "game/screens/decoration/hand_decoration_panel.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/fx/emit_shine_particles.hpp"

namespace {

// Tab, finger and nail cells are named by their number.
bool readNumber(const std::string& text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

void setShown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

void navigateTo(GameState state) {
    if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PopMenuToState(state);
}

}  // namespace

void HandDecorationPanel::registerHandlers(eng::Handlers<HandDecorationPanel>& h) {
    h.on("TableItemListner", &HandDecorationPanel::TableItemListner);
    h.on("OnItemClicked", &HandDecorationPanel::OnItemClicked);
    h.on("FingerListner", &HandDecorationPanel::FingerListner);
    h.on("RemoveRings", &HandDecorationPanel::RemoveRings);
    h.on("RemoveBackground", &HandDecorationPanel::RemoveBackground);
    h.on("ResetHand", &HandDecorationPanel::ResetHand);
    h.on("OnNextButtonClicked", &HandDecorationPanel::OnNextButtonClicked);
    h.on("ShowMyParticles", &HandDecorationPanel::ShowMyParticles);
    h.on("OnShareButtonClicked", &HandDecorationPanel::OnShareButtonClicked);
    h.on("OnButtonEnable", &HandDecorationPanel::OnButtonEnable);
    h.on("OnClickHomeButton", &HandDecorationPanel::OnClickHomeButton);
    h.on("NextCharacterClicked", &HandDecorationPanel::NextCharacterClicked);
    h.on("NavigateToSelection", &HandDecorationPanel::NavigateToSelection);
    h.on("MorefunButtonClicked", &HandDecorationPanel::MorefunButtonClicked);
    h.on("EnableGridWrap", &HandDecorationPanel::EnableGridWrap);
}

eng::TexturePtr HandDecorationPanel::load(const std::string& path) { return world().resources().loadTexture(path); }

void HandDecorationPanel::onCreate() {
    GameManager* manager = GameManager::Instance();
    const std::string character = manager ? manager->characterIndex : std::string();
    eng::ui::TextureWidget* hand = handTxt ? handTxt->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!hand) {
        eng::logError("HandDecorationPanel: handTxt has no texture widget; the hand is not shown");
    } else {
        hand->setTexture(load("SkinShades/" + character));
        hand->makePixelPerfect();
    }
    world().resources().releaseUnused();
}

void HandDecorationPanel::TableItemListner(std::string name) {
    int category = 0;
    if (!readNumber(name, category) || category < 0 || category >= static_cast<int>(SubScrollViews.size())) {
        eng::logError("HandDecorationPanel: no category \"" + name + "\"");
        return;
    }
    setShown(subItemsGrid, true);
    i = category;
    if (i == 0) setShown(visualCue1, false);
    setShown(SubScrollViews[i], true);
    for (int k = 0; k < static_cast<int>(SubScrollViews.size()); ++k)
        if (k != i) setShown(SubScrollViews[k], false);
}

void HandDecorationPanel::OnItemClicked(std::string itemName, std::string parentName) {
    const std::string path = parentName + "/" + itemName;
    switch (i) {
        case 0: {
            eng::TexturePtr shape = load(path);
            if (eng::ui::Panel* enlarged = paintNailPanel.get()) enlarged->setClipTexture(shape);
            for (int k = 0; k < 5; ++k) {
                eng::ui::TextureWidget* nail = k < static_cast<int>(nailContainer.size()) ? nailContainer[k].get() : nullptr;
                eng::Object* holder = nail ? nail->object().parent() : nullptr;
                eng::ui::Panel* clip = holder ? holder->getComponent<eng::ui::Panel>() : nullptr;
                if (!clip) {
                    eng::logError("HandDecorationPanel: nail " + std::to_string(k) + " is not inside a clipping panel");
                    continue;
                }
                clip->setClipTexture(shape);
                if (eng::Object* hint = nailsGuid.get(); hint && !hint->activeInHierarchy()) {
                    hint->setActive(true);
                    setShown(visualCue2, false);
                }
            }
            break;
        }
        case 1:
            if (screenTextures.size() > 1 && screenTextures[1]) screenTextures[1]->setTexture(load(path));
            break;
        case 2:
            setShown(guid, true);
            tempitemName = std::move(itemName);
            tempParentName = std::move(parentName);
            break;
        case 3:
            if (!screenTextures.empty() && screenTextures[0]) screenTextures[0]->setTexture(load(path));
            break;
        default:
            break;
    }
}

void HandDecorationPanel::FingerListner(std::string fingerName) {
    setShown(guid, false);
    int finger = 0;
    if (!readNumber(fingerName, finger) || finger < 0 || finger >= static_cast<int>(fingerContainer.size())) {
        eng::logError("HandDecorationPanel: no ring slot for the finger \"" + fingerName + "\"");
        return;
    }
    fingerNumber = finger;
    // Before any ring is chosen the path names nothing, which clears the slot.
    if (eng::ui::TextureWidget* slot = fingerContainer[fingerNumber].get())
        slot->setTexture(load(tempParentName + "/" + tempitemName));
}

void HandDecorationPanel::RemoveRings() {
    // Four slots: a fifth finger keeps its ring.
    for (int k = 0; k < 4 && k < static_cast<int>(fingerContainer.size()); ++k)
        if (eng::ui::TextureWidget* slot = fingerContainer[k].get()) slot->clearTexture();
}

void HandDecorationPanel::RemoveBackground() {
    if (!screenTextures.empty() && screenTextures[0]) screenTextures[0]->setTexture(load(kPlainBackground));
}

void HandDecorationPanel::ResetHand() {
    if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::HandResetPopup);
}

void HandDecorationPanel::OnNextButtonClicked() {
    for (const eng::Ref<eng::Object>& item : itemsToTurnOff) setShown(item, false);
    setShown(nextBtn, false);
    setShown(photoPanel, true);
    GameManager* manager = GameManager::Instance();
    if (manager && !manager->isRateDone && world().settings().getInt("isRateDone", 0) == 0) {
        manager->isRateDone = true;
        if (GameNavigationController* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::Rateus);
    }
    invoke("ShowMyParticles", kShineDelay);
}

void HandDecorationPanel::ShowMyParticles() {
    if (EmitShineParticles* shine = EmitShineParticles::Instance())
        shine->EmitTheParticles();
    else
        eng::logWarning("HandDecorationPanel: the scene has no shine effect");
}

void HandDecorationPanel::OnShareButtonClicked() {
    if (ScreenshotSharer* sharer = ScreenshotSharer::Instance()) sharer->OnShare();
    setShown(finalButtons, false);
    setShown(logos, true);
    invoke("OnButtonEnable", kButtonsBackDelay);
}

void HandDecorationPanel::OnButtonEnable() {
    setShown(finalButtons, true);
    setShown(logos, false);
}

void HandDecorationPanel::OnClickHomeButton() {
    world().resources().releaseUnused();
    navigateTo(GameState::MainMenu);
}

void HandDecorationPanel::NextCharacterClicked() { navigateTo(GameState::SelectionScene); }

void HandDecorationPanel::NavigateToSelection() { NextCharacterClicked(); }

void HandDecorationPanel::MorefunButtonClicked() {
    if (GameManager* manager = GameManager::Instance()) manager->ShowMoreApps();
}

void HandDecorationPanel::EnableGridWrap(eng::Object* gridWrap) {
    eng::ui::WrapList* wrap = gridWrap ? gridWrap->getComponent<eng::ui::WrapList>() : nullptr;
    if (!wrap) {
        eng::logError("HandDecorationPanel: EnableGridWrap was given no wrap-around list");
        return;
    }
    wrap->setEnabled(true);
}
