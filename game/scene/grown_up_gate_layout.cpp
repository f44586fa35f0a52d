/*
 * Builds the dialog that asks a grown-up question: a dimmed backdrop, a board with the question
 * and a hint, a place for the typed answer, ten digit keys and a close button. The buttons hold no
 * logic of their own: each sends a named message, "Digit" with its number or "Close", to the root
 * object. The panel component there is handed pointers to the labels and to the group of keys.
 */
#include "game/scene/grown_up_gate_layout.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/scene/menu_layout_kit.hpp"

namespace varnique {

using namespace eng;

namespace {
const Color kInk{0.36f, 0.18f, 0.45f, 1};
}  // namespace

Object& buildGrownUpGate(World& world, const GrownUpGate::Question& q) {
    // Under the camera the gate keeps its place in view when the camera moves; with no camera
    // tagged, it is created without a parent.
    Object* camera = world.findWithTag("Camera");
    Object& root = camera ? world.create("GrownUpGate", camera) : world.create("GrownUpGate");
    // Added before the rest, because the pointer fetched from the root further down is used
    // without a null check.
    root.addComponent<GrownUpGatePanel>();
    Object& layer = ui::panel(root, {.name = "Layer", .depth = 5000});

    // A dim backdrop that takes every touch at any screen shape, so nothing of the game below reacts.
    menu_layout::dimBackdrop(layer, 0.7f);

    // The board and its keys shrink to fit a narrow screen, so every key and the close button show.
    Object& dialog = menu_layout::fittedGroup(layer, "Dialog", {1400, 1000});
    ui::sprite(dialog, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 900}, .depth = 1});
    ui::label(dialog, {.name = "Title",
                       .text = "For grown-ups",
                       .position = {0, 300, 0},
                       .fontSize = 60,
                       .color = kInk,
                       .depth = 2});
    auto* panel = root.getComponent<GrownUpGatePanel>();
    panel->question = &ui::label(dialog, {.name = "Question",
                                          .text = q.text,
                                          .position = {0, 200, 0},
                                          .fontSize = 56,
                                          .color = kInk,
                                          .depth = 2});
    panel->hint = &ui::label(dialog, {.name = "Hint",
                                      .text = "Type the answer in two digits to go on.",
                                      .position = {0, 110, 0},
                                      .fontSize = 40,
                                      .color = {0.45f, 0.35f, 0.5f, 1},
                                      .depth = 2});
    Object& typed = ui::label(
        dialog,
        {.name = "Typed", .text = "_ _", .position = {0, 10, 0}, .fontSize = 72, .color = kInk, .depth = 2});
    panel->display = &typed;
    // The keys share one parent, so the panel can reach them all through a single pointer.
    Object& keys = world.create("Keys", &dialog);
    panel->keys = &keys;
    keys.setLocalPosition({0, -175, 0});
    for (int digit = 0; digit <= 9; ++digit) {
        // Five keys to a row: the remainder less 2 runs from -2 to 2, centring the row on x = 0.
        // Digit 7 gives 2 - 2 = 0, so it stands in the middle of the lower row. The 150 pitch
        // leaves 10 between keys 140 wide.
        float x = static_cast<float>(digit % 5 - 2) * 150;
        float y = digit < 5 ? 60.0f : -90.0f;
        Object& b = ui::button(keys, {.name = std::to_string(digit),
                                      .sprite = "cell_frame",
                                      .pressedSprite = "",
                                      .disabledSprite = "",
                                      .position = {x, y, 0},
                                      .size = {140, 140},
                                      .depth = 3,
                                      .onClick = {ui::bind(root, "Digit", {digit})}});
        ui::label(
            b, {.name = "Number", .text = std::to_string(digit), .fontSize = 72, .color = kInk, .depth = 4});
    }
    // Its corner reaches 655 by 455, just past the board's 650 by 450 but inside the 1400 by 1000
    // box that is fitted to the screen.
    ui::button(dialog, {.name = "Close",
                        .sprite = "button_close",
                        .position = {580, 380, 0},
                        .size = {150, 150},
                        .depth = 5,
                        .onClick = {ui::bind(root, "Close")}});
    return root;
}

}  // namespace varnique
