/*
 * Sets a world up for the interface and builds ready-made objects from plain definition structs.
 * Each builder creates a child of the given parent, places it, adds its components, copies the
 * definition's fields into them and returns the new object. Calls that work on those fields, such
 * as makePixelPerfect, prepareDraw and updateLook, come after the copying.
 */
#include "engine/ui/toolkit.hpp"

#include "engine/physics/overlap_system.hpp"

namespace eng::ui {

// Adds just the systems the world lacks, so a second call, or a system installed earlier, leads to
// no duplicate.
RenderSystem& installToolkit(World& world) {
    if (!world.system<TouchDispatch>()) world.addSystem(std::make_unique<TouchDispatch>());
    if (!world.system<phys::OverlapSystem>()) world.addSystem(std::make_unique<phys::OverlapSystem>());
    if (!world.system<TweenSystem>()) world.addSystem(std::make_unique<TweenSystem>());
    if (!world.system<RenderSystem>()) world.addSystem(std::make_unique<RenderSystem>());
    return *world.system<RenderSystem>();
}

Object& panel(Object& parent, const PanelDef& d) {
    Object& o = parent.world().create(d.name, &parent);
    o.setLocalPosition(d.position);
    auto* p = o.addComponent<Panel>();
    p->depth = d.depth;
    p->alpha = d.alpha;
    p->clipping = d.clipping;
    p->clipSize = d.clipSize;
    p->setClipTexture(d.clipTexture);
    return o;
}

Object& sprite(Object& parent, const SpriteDef& d) {
    Object& o = parent.world().create(d.name, &parent);
    o.setLocalPosition(d.position);
    o.setLocalRotation(d.rotation);
    auto* s = o.addComponent<Sprite>();
    s->setSpriteName(d.sprite);
    s->size = d.size;
    s->depth = d.depth;
    s->color = d.color;
    // Comes after the sprite name and d.size are set, so its result isn't overwritten by them.
    if (d.pixelPerfect) s->makePixelPerfect();
    return o;
}

Object& texture(Object& parent, const TextureDef& d) {
    Object& o = parent.world().create(d.name, &parent);
    o.setLocalPosition(d.position);
    auto* t = o.addComponent<TextureWidget>();
    t->setTexture(d.texture);
    t->size = d.size;
    t->depth = d.depth;
    t->color = d.color;
    if (d.pixelPerfect) t->makePixelPerfect();
    return o;
}

Object& label(Object& parent, const LabelDef& d) {
    Object& o = parent.world().create(d.name, &parent);
    o.setLocalPosition(d.position);
    auto* l = o.addComponent<Label>();
    l->text = d.text;
    l->fontSize = d.fontSize;
    l->color = d.color;
    l->depth = d.depth;
    l->wrapWidth = d.wrapWidth;
    l->align = d.align;
    // Runs once the text, font size and wrap width are in place, so the label is prepared from its
    // final values.
    l->prepareDraw();
    return o;
}

// The object carries a Sprite for the look, a TouchArea so that touch dispatch can find it, and a
// Button that keeps a raw pointer to that sprite.
Object& button(Object& parent, const ButtonDef& d) {
    Object& o = parent.world().create(d.name, &parent);
    o.setLocalPosition(d.position);
    auto* s = o.addComponent<Sprite>();
    s->setSpriteName(d.sprite);
    s->size = d.size;
    s->depth = d.depth;
    o.addComponent<phys::TouchArea>();
    auto* b = o.addComponent<Button>();
    b->sprite = s;
    b->normalSprite = d.sprite;
    // Only "*" asks for a derived name: sprite "ok" gives "ok_pressed" and "ok_disabled". Other
    // names pass through unchanged, and without a base sprite the result is empty instead of a
    // bare suffix.
    auto derived = [&](const std::string& given, const char* suffix) {
        if (given != "*") return given;
        return d.sprite.empty() ? std::string() : d.sprite + suffix;
    };
    b->pressedSprite = derived(d.pressedSprite, "_pressed");
    b->disabledSprite = derived(d.disabledSprite, "_disabled");
    b->onClick = d.onClick;
    // Has to follow the sprite names and the sprite pointer set above.
    b->updateLook();
    return o;
}

}  // namespace eng::ui
