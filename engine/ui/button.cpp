/*
 * Keeps a button's state flags and derives its look and scale from them. Presses, hovers and
 * interactable changes set the flags and call updateLook(), which picks the sprite name; disabled
 * outranks pressed, which outranks hovered. A press also starts a bounce that onUpdate() carries
 * on until the released button is back at its resting scale.
 */
#include "engine/ui/button.hpp"

#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace eng::ui {

void Button::onCreate() {
    if (!sprite) sprite = object().getComponent<Sprite>();
    if (normalSprite.empty() && sprite) normalSprite = sprite->spriteName();
    updateLook();
}

void Button::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // The press ends without firing onRelease, and a later press(false) returns early.
    if (!on) pressed_ = hovered_ = false;
    updateLook();
}

Vec3 Button::restingScale() const {
    return bouncing_ ? baseScale_ : object().localScale();
}

void Button::setAllSprites(const std::string& name) {
    normalSprite = hoverSprite = pressedSprite = disabledSprite = name;
    updateLook();
}

void Button::updateLook() {
    Sprite* s = sprite.get();
    if (!s) return;
    const std::string* name = &normalSprite;
    if (!interactable_) {
        if (!disabledSprite.empty()) name = &disabledSprite;
    } else if (pressed_) {
        if (!pressedSprite.empty()) name = &pressedSprite;
    } else if (hovered_ && !hoverSprite.empty()) {
        name = &hoverSprite;
    }
    if (!name->empty()) s->setSpriteName(*name);
}

void Button::press(bool down) {
    if (!interactable_ || pressed_ == down) return;
    pressed_ = down;
    // The base scale is taken only when no bounce is running; a second press in mid-bounce would
    // otherwise record the shrunken scale as the resting one.
    if (down && pressScale != 1 && !bouncing_) {
        baseScale_ = object().localScale();
        bouncing_ = true;
    }
    updateLook();
    fire(down ? onPress : onRelease, object());
}

void Button::hover(bool over) {
    hovered_ = over && interactable_;
    updateLook();
}

void Button::click() {
    if (interactable_) fire(onClick, object());
}

void Button::onUpdate() {
    if (!bouncing_) return;
    float target = pressed_ ? pressScale : 1.0f;
    // Exponential easing, so the speed does not depend on the frame rate: at rate 30, a 1/60 s
    // frame covers about 0.39 of the gap, taking the factor from 1 to about 0.97 towards 0.92.
    float share = 1 - std::exp(-bounceRate * world().clock().unscaledDeltaTime);
    factor_ += (target - factor_) * share;
    if (!pressed_ && std::fabs(factor_ - 1) < 0.002f) {
        factor_ = 1;
        bouncing_ = false;
    }
    object().setLocalScale(baseScale_ * factor_);
}

void Button::onDisable() {
    pressed_ = hovered_ = false;
    if (bouncing_) object().setLocalScale(baseScale_);
    bouncing_ = false;
    factor_ = 1;
    updateLook();
}

}  // namespace eng::ui
