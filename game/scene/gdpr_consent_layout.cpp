/*
 * Builds the full-screen consent page: a lightly dimmed picture, and a dialog with the logo, the
 * text and a single button to agree. All of the dialog hangs from one container, so one scale
 * tween can pop it in as a whole. The screen component is given that container and the tick, and
 * the button calls OnAgree on the root object.
 */
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/reading_layout.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/gdpr_consent.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// A full screen: the main menu hides it, and coming back to it builds it afresh.
BasePanel& buildGDPRConsent(World& w) {
    Object& root = screenRoot(w, "GDPRConsent", 0);
    auto* screen = root.addComponent<GDPRConsent>();
    screen->state = GameState::GDPRConsentPopup;
    screen->isPopup = false;

    coverPicture(root, "menu_background");
    dimBackdrop(root, 0.25f);
    // The box has to hold the whole body, which sits 40 below its middle: the logo's top reaches
    // 470 and the board's bottom -440, both within the 530 on either side.
    Object& fit = fittedGroup(root, "Dialog", {1400, 1060});

    Object& body = w.create("PanelContainer", &fit);
    body.setLocalPosition({0, -40, 0});
    // Matches the tween's starting scale, so the board does not flash at full size first. The
    // tween is left disabled below, so the board stays this small until something plays it.
    body.setLocalScale({0.3f, 0.3f, 1});
    auto* popIn = body.addComponent<ui::TweenScale>();
    popIn->from = {0.3f, 0.3f, 1};
    popIn->to = {1, 1, 1};
    popIn->duration = 0.45f;
    popIn->curve = ui::Ease::Overshoot;
    popIn->setEnabled(false);

    ui::sprite(body, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    // The board's top edge is at 400 and the logo spans 270 to 510, so it straddles the edge and
    // needs the higher depth.
    ui::sprite(body,
               {.name = "Logo", .sprite = "logo", .position = {0, 390, 0}, .size = {675, 240}, .depth = 4});
    reading::column(
        body, "Text", {0, 80, 0}, {1100, 360},
        {{"Hello, grown-ups!",
          "Varnique keeps only this on the device: that you agreed here, whether you have rated the "
          "game, and the hand your child is decorating."},
         {"",
          "It saves a picture only when the camera button is pressed. It collects and sends "
          "nothing: no adverts, no account."}});
    dialogText(body, "Hint", "Tap the green tick to agree.", {0, -138, 0}, 1100, kDialogText, true);

    Object& agree = iconButton(body, {.name = "AgreeButton",
                                      .sprite = "button_yes",
                                      .position = {0, -250, 0},
                                      .size = 180,
                                      .onClick = {ui::bindSender(root, "OnAgree")}});
    addPulse(agree);

    // A stamp on the board's corner that pops in when the choice is made.
    Object& tick = confirmationTick(body, {575, 300, 0});

    screen->tick = &tick;
    screen->panelContainer = &body;
    return *screen;
}

}  // namespace varnique
