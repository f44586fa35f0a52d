/*
 * Builds the rating popup: a dimmed backdrop, then a fitted dialog with a title, five stars and
 * four buttons. The popup component sits on the screen's root, so the buttons bind their handlers
 * to that root by name. The stars share one handler bound with its sender, while the other buttons
 * each have their own.
 */
#include "engine/core/resources.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/menus/rate_script.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

// Opens over the finished hand on its way out, which must survive it.
BasePanel& buildRateScript(World& w) {
    Object& root = screenRoot(w, "RateScript", 30);
    auto* popup = root.addComponent<RateScript>();
    popup->state = GameState::Rateus;
    popup->isPopup = true;
    // Loaded before the stars are built, since each star below starts with the empty texture.
    popup->emptyStar = w.resources().loadTexture("UI/star_empty");
    popup->fullStar = w.resources().loadTexture("UI/star_full");

    dimBackdrop(root);
    // The group leaves 50 units around the 1300 x 800 board. The close button needs some of it:
    // centred at 590 and 150 wide, it reaches 665, past the board's edge at 650.
    Object& fit = fittedGroup(root, "Dialog", {1400, 900});
    ui::sprite(fit, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    dialogText(fit, "Title", "Enjoying Varnique? Rate it in the store.", {0, 260, 0}, 1100, 52, true);

    Object& starsRoot = w.create("starsRoot", &fit);
    starsRoot.setLocalPosition({0, 90, 0});
    // Centred on the third star: 1 lands at -350, 3 at 0 and 5 at 350, with gaps of 25 between
    // stars 150 wide. The number is also the star's name.
    for (int i = 1; i <= 5; ++i) {
        Object& star = ui::texture(starsRoot, {.name = std::to_string(i),
                                               .texture = popup->emptyStar,
                                               .position = {float(i - 3) * 175, 0, 0},
                                               .size = {150, 150},
                                               .depth = 4});
        star.addComponent<phys::TouchArea>();
        addClickSpring(star);
        auto* b = star.addComponent<ui::Button>();
        // Rewinding comes before playing, so a star tapped again runs its spring from the start.
        b->onClick = {ui::bind(star, "ResetToBeginning"), ui::bind(star, "PlayForward"),
                      ui::bindSender(root, "btnStarClicked")};
    }

    iconButton(fit, {.name = "NotNowButton",
                     .sprite = "button_notnow",
                     .position = {-330, -190, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "btnNotNow")},
                     .clickSound = false});
    iconButton(fit, {.name = "RateButton",
                     .sprite = "button_rate",
                     .position = {0, -190, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "btnRate")},
                     .clickSound = false});
    iconButton(fit, {.name = "FeedbackButton",
                     .sprite = "button_feedback",
                     .position = {330, -190, 0},
                     .size = 180,
                     .onClick = {ui::bind(root, "SendEmail")}});

    // A cross a child knows without reading, on the board's corner.
    iconButton(fit, {.name = "CloseButton",
                     .sprite = "button_close",
                     .position = {590, 340, 0},
                     .size = 150,
                     .onClick = {ui::bind(root, "btnClose")},
                     .clickSound = false});

    // The popup reaches the five stars through their parent, so they must stay its children.
    popup->starsRoot = &starsRoot;
    return *popup;
}

}  // namespace varnique
