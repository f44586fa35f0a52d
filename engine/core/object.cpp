/*
 * Keeps an object's place in the tree, its active state and its transform, which is stored
 * relative to the parent. World-space values are worked out on each call by walking up the
 * parents, so there is no cache to refresh after a change. Activation, reparenting and component
 * registration go through the World, while sibling order is edited here directly.
 */
#include "engine/core/object.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/world.hpp"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

std::string Object::path() const {
    std::string p = name_;
    // Names are put in front on the way up, so Wheel under Car gives "Car/Wheel".
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // In a template the flag is only recorded, with no activation.
    if (template_) return;
    if (on) {
        // Under an inactive parent only the flag changes.
        if (parentLive() && !activeInHierarchy_) world_->activateTree(*this);
    } else if (activeInHierarchy_) {
        world_->deactivateTree(*this);
    }
}

bool Object::parentLive() const {
    // A root has no parent to ask, so it counts as live unless it is a template, still loading or
    // destroyed.
    return parent_ ? parent_->activeInHierarchy_ : (!template_ && !pendingLoad_ && !destroyed_);
}

Object* Object::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Searches depth first: a match deep inside the first child wins over the second child itself.
Object* Object::findDescendant(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The range is taken after the erase, so with three children the highest index is 2, the end
    // of the list.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isDescendantOf(const Object* other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Moving under itself or its own descendant would close a loop, and the walks up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    // The world values are read before reparent, while the old parent chain still holds.
    Affine2 world = worldMatrix();
    float worldRot = worldRotation();
    Vec2 worldScl = worldScale();
    world_->reparent(*this, parent);
    if (keepWorld) {
        Affine2 parentWorld = parent_ ? parent_->worldMatrix() : Affine2{};
        Vec2 p = parentWorld.inverse().apply({world.tx, world.ty});
        position_ = {p.x, p.y, position_.z};
        float parentRot = parent_ ? parent_->worldRotation() : 0;
        Vec2 parentScl = parent_ ? parent_->worldScale() : Vec2{1, 1};
        // A world rotation of 90 under a parent at 30 leaves 60. Likewise a world scale of 2 under
        // a parent at 4 leaves 0.5, and a parent scale of zero gives 0 instead of a division by
        // zero.
        rotation_ = worldRot - parentRot;
        scale_ = {parentScl.x != 0 ? worldScl.x / parentScl.x : 0,
                  parentScl.y != 0 ? worldScl.y / parentScl.y : 0, scale_.z};
    }
}

Affine2 Object::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const Object* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
    return m;
}

Vec3 Object::worldPosition() const {
    Affine2 m = worldMatrix();
    float z = position_.z;
    // Depth is a plain sum up the chain, untouched by the parents' rotation or scale.
    for (const Object* o = parent_; o; o = o->parent_) z += o->position_.z;
    return {m.tx, m.ty, z};
}

void Object::setWorldPosition(Vec3 p) {
    Affine2 parentWorld = parent_ ? parent_->worldMatrix() : Affine2{};
    // If a parent's scale is zero, inverse() returns all zeros and the local x and y become 0.
    Vec2 local = parentWorld.inverse().apply(p.xy());
    float z = p.z;
    for (const Object* o = parent_; o; o = o->parent_) z -= o->position_.z;
    position_ = {local.x, local.y, z};
}

float Object::worldRotation() const {
    float r = rotation_;
    for (const Object* o = parent_; o; o = o->parent_) r += o->rotation_;
    return r;
}

Vec2 Object::worldScale() const {
    Vec2 s = scale_.xy();
    for (const Object* o = parent_; o; o = o->parent_) s = {s.x * o->scale_.x, s.y * o->scale_.y};
    return s;
}

void Object::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the registry and the world see the component, since its world() goes
    // through it.
    raw->object_ = this;
    owned_.push_back(std::move(c));
    components_.push_back(raw);
    world_->registry().add(raw);
    world_->componentAdded(*raw);
}

void Object::removeComponent(Component* c) {
    // Null and components of other objects are ignored.
    if (c && &c->object() == this) world_->destroy(*c);
}

}  // namespace eng
