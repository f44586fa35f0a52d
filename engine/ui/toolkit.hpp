#pragma once

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag_follow.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/render_system.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

// Adds the toolkit's systems to a world: touch dispatch, overlaps, tweens and drawing.
// Returns the render system (its draw list is the frame's picture).
RenderSystem& installToolkit(World& world);

struct PanelDef {
    std::string name = "Panel";
    Vec3 position{};
    int depth = 0;
    float alpha = 1;
    bool clipping = false;
    Vec2 clipSize{};
    TexturePtr clipTexture{};
};

struct SpriteDef {
    std::string name = "Sprite";
    std::string sprite{};
    Vec3 position{};
    Vec2 size{100, 100};
    float rotation = 0;
    int depth = 0;
    Color color{1, 1, 1, 1};
    bool pixelPerfect = false;
};

struct TextureDef {
    std::string name = "Texture";
    TexturePtr texture{};
    Vec3 position{};
    Vec2 size{100, 100};
    int depth = 0;
    Color color{1, 1, 1, 1};
    bool pixelPerfect = false;
};

struct LabelDef {
    std::string name = "Label";
    std::string text{};
    Vec3 position{};
    float fontSize = 48;
    Color color{0, 0, 0, 1};
    int depth = 0;
    int wrapWidth = 0;
    TextAlign align = TextAlign::Center;
};

struct ButtonDef {
    std::string name = "Button";
    std::string sprite{};              // normal look; the pressed and disabled looks default to
    std::string pressedSprite = "*";   // "<sprite>_pressed" and
    std::string disabledSprite = "*";  // "<sprite>_disabled" ("" keeps the normal one)
    Vec3 position{};
    Vec2 size{160, 160};
    int depth = 0;
    std::vector<Binding> onClick{};
};

Object& panel(Object& parent, const PanelDef& d);
Object& sprite(Object& parent, const SpriteDef& d);
Object& texture(Object& parent, const TextureDef& d);
Object& label(Object& parent, const LabelDef& d);
// A sprite with a touch area and a Button.
Object& button(Object& parent, const ButtonDef& d);

}  // namespace eng::ui
