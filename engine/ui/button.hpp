#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/widget.hpp"

namespace eng::ui {

// Makes its object's touch area a button: press, release and click bindings, a look per state
// (sprite names for normal, hover, pressed and disabled; an empty name keeps the normal one) and a
// small bounce while pressed. The touch dispatch sends it "OnPress", "OnHover" and "OnClick"; a
// button that is not interactable takes touches but nothing happens.
class Button : public ComponentOf<Button> {
  public:
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    Ref<Sprite> sprite;  // the sprite whose name follows the state; default: the object's own
    std::vector<Binding> onClick, onPress, onRelease;
    float pressScale = 0.92f;  // 1: no bounce
    float bounceRate = 30;     // per second of real time

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool pressed() const { return pressed_; }
    bool hovered() const { return hovered_; }
    // The object's scale without the press's bounce.
    Vec3 restingScale() const;
    // Sets the normal, hover, pressed and disabled names at once and shows the name.
    void setAllSprites(const std::string& name);
    void updateLook();

    void press(bool down);
    void hover(bool over);
    void click();
    static void registerHandlers(Handlers<Button>& h) {
        h.on("OnPress", &Button::press);
        h.on("OnHover", &Button::hover);
        h.on("OnClick", &Button::click);
    }

    void onCreate() override;
    void onUpdate() override;
    float idleFor() const override { return bouncing_ ? 0.0f : kIdleForever; }
    void onDisable() override;

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool bouncing_ = false;
    float factor_ = 1;
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace eng::ui
