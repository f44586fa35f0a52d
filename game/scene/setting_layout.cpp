#include "engine/physics/touch_area.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/menus/setting.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

constexpr float kStep = 195;

// Tucked under the gear, untouchable, until the gear slides it out to its place in the row.
Object& tuckedButton(Setting& setting, Object& button, int place) {
    auto* slide = button.addComponent<ui::TweenPosition>();
    slide->from = {0, 0, 0};
    slide->to = {-kStep * float(place), 0, 0};
    slide->duration = 0.3f;
    slide->curve = ui::Ease::Out;
    slide->setEnabled(false);
    if (auto* area = button.getComponent<phys::TouchArea>()) area->setEnabled(false);
    setting.buttons.emplace_back(&button);
    return button;
}

}  // namespace

Object& addSettingMenu(Object& screen) {
    Object& menu = pinnedGroup(screen, "SettingMenu", {1, 1}, {140, 140});
    menu.addComponent<ui::Panel>()->depth = 10;
    auto* setting = menu.addComponent<Setting>();

    iconButton(
        menu,
        {.name = "MenuButton", .sprite = "button_menu", .depth = 8, .onClick = {ui::bind(menu, "OnClick")}});

    tuckedButton(*setting,
                 iconButton(menu, {.name = "HomeButton",
                                   .sprite = "button_home",
                                   .onClick = {ui::bind(menu, "HomeBtnCallBack")}}),
                 1);
    tuckedButton(*setting,
                 iconButton(menu, {.name = "RetryButton",
                                   .sprite = "button_retry",
                                   .onClick = {ui::bind(menu, "RetryBtnCallBack")}}),
                 2);

    // One place in the row for the sound switch; its two icons take turns.
    Object& sound = iconButton(menu, {.name = "SoundButton", .sprite = "button_sound"});
    Object* soundIcon = sound.findChild("Icon");
    soundIcon->setName("musicOn");
    Object& mute =
        ui::sprite(sound, {.name = "musicOff", .sprite = "button_mute", .size = {170, 170}, .depth = 5});
    addClickSpring(mute);
    mute.setActive(false);
    auto* soundButton = sound.getComponent<ui::Button>();
    soundButton->sprite = Ref<ui::Sprite>();
    soundButton->pressedSprite = soundButton->disabledSprite = "";
    soundButton->onClick = {ui::bind(*soundIcon, "ResetToBeginning"), ui::bind(*soundIcon, "PlayForward"),
                            ui::bind(mute, "ResetToBeginning"), ui::bind(mute, "PlayForward"),
                            ui::bind(menu, "SoundOnBtnCallBack")};
    tuckedButton(*setting, sound, 3);

    tuckedButton(*setting,
                 iconButton(menu, {.name = "CameraButton",
                                   .sprite = "button_camera",
                                   .onClick = {ui::bind(menu, "OnCameraButtonClicked")}}),
                 4);
    tuckedButton(*setting,
                 iconButton(menu, {.name = "PrivacyButton",
                                   .sprite = "button_privacy",
                                   .onClick = {ui::bind(menu, "OnPopupBtnClicked")}}),
                 5);

    // While the row is out, a clear veil under it takes every other touch and tucks the row back
    // in: the row lies over the top of the screen (the hand's nails on a wide screen), and a
    // hand reaching for a button of the row must not paint or open what lies under it.
    Object& veilPanel = ui::panel(screen, {.name = "SettingVeil", .depth = 9});
    Object& veil = dimBackdrop(veilPanel, 0);
    veil.addComponent<ui::Button>()->onClick = {ui::bind(menu, "OnClick")};
    if (auto* area = veil.getComponent<phys::TouchArea>()) area->setEnabled(false);
    setting->buttons.emplace_back(&veil);

    // Held upright the row would run off the screen's left edge: it goes down the right edge.
    UprightChanges upright;
    for (const Ref<Object>& b : setting->buttons) {
        auto* slide = b.get() ? b->getComponent<ui::TweenPosition>() : nullptr;
        if (!slide) continue;
        upright.also([slide = Ref<ui::TweenPosition>(slide), wide = slide->to](bool up) {
            ui::TweenPosition* t = slide.get();
            if (!t) return;
            t->to = up ? Vec3{0, wide.x, 0} : wide;
            // Turned while out, a button goes to its new place at once.
            const auto* area = t->object().getComponent<phys::TouchArea>();
            if (area && area->enabled()) t->object().setLocalPosition(t->to);
        });
    }
    upright.install(menu);

    setting->musicOn = soundIcon;
    setting->musicOff = &mute;
    return menu;
}

}  // namespace varnique
