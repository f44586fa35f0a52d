#include "game/scene/grown_up_gate_layout.hpp"

#include <string>

#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/toolkit.hpp"

using namespace eng;

namespace {
TexturePtr whitePixel() {
    static TexturePtr t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "white");
    return t;
}
const Color kInk{0.36f, 0.18f, 0.45f, 1};
}  // namespace

Object& buildGrownUpGate(World& world, const GrownUpGate::Question& q) {
    Object* camera = world.findWithTag("Camera");
    Object& root = camera ? world.create("GrownUpGate", camera) : world.create("GrownUpGate");
    root.addComponent<GrownUpGatePanel>();
    Object& layer = ui::panel(root, {.name = "Layer", .depth = 5000});

    // A dim backdrop that takes every touch, so nothing of the game below reacts.
    Object& backdrop = ui::texture(layer, {.name = "Backdrop", .texture = whitePixel(), .size = {4000, 2000},
                                           .depth = 0, .color = {0.1f, 0.05f, 0.15f, 0.7f}});
    backdrop.addComponent<phys::TouchArea>();

    ui::sprite(layer, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}, .depth = 1});
    ui::label(layer, {.name = "Title", .text = "For grown-ups", .position = {0, 270, 0}, .fontSize = 64,
                      .color = kInk, .depth = 2});
    ui::label(layer, {.name = "Question", .text = q.text, .position = {0, 150, 0}, .fontSize = 56,
                      .color = kInk, .depth = 2});
    ui::label(layer, {.name = "Hint", .text = "Tap the answer to go on.", .position = {0, 60, 0}, .fontSize = 40,
                      .color = {0.45f, 0.35f, 0.5f, 1}, .depth = 2});
    Object& answers = world.create("Answers", &layer);
    answers.setLocalPosition({0, -120, 0});
    for (std::size_t i = 0; i < q.choices.size(); ++i) {
        int value = q.choices[i];
        float x = (static_cast<float>(i) - 1.5f) * 240;
        Object& b = ui::button(answers, {.name = std::to_string(value), .sprite = "cell_frame", .pressedSprite = "",
                                         .disabledSprite = "", .position = {x, 0, 0}, .size = {180, 180}, .depth = 3,
                                         .onClick = {ui::bind(root, "Answer", {value})}});
        ui::label(b, {.name = "Number", .text = std::to_string(value), .fontSize = 80, .color = kInk, .depth = 4});
    }
    ui::button(layer, {.name = "Close", .sprite = "button_close", .position = {590, 340, 0}, .size = {130, 130},
                       .depth = 5, .onClick = {ui::bind(root, "Close")}});
    return root;
}
