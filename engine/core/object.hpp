#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace eng {

class World;

// A scene object: name, tag, layer, active flag, a place in the tree, ordered components,
// and a transform (local position, rotation in degrees about the axis into the screen, scale).
class Object final : public Trackable {
  public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Ref<Object> ref() { return Ref<Object>(this); }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    // Names of this object and its ancestors joined by "/", root first.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool isTemplate() const { return template_; }
    bool doomed() const { return doomed_; }  // destroyed at the end of this frame

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int i) const;
    Object* findChild(std::string_view name) const;  // direct children only
    Object* findDescendant(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves the object under `parent` (nullptr: a root). With keepWorld the object keeps its
    // world placement; otherwise its local values stay.
    void setParent(Object* parent, bool keepWorld = true);
    bool isDescendantOf(const Object* other) const;

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) { position_ = p; }
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees) { rotation_ = degrees; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }
    Affine2 localMatrix() const { return Affine2::trs(position_.xy(), rotation_, scale_.xy()); }
    Affine2 worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec2 worldScale() const;

    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // This object first, then each parent.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its descendants in tree order.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<Component*>& components() const { return components_; }
    void removeComponent(Component* c);

  private:
    friend class World;
    friend class Scenes;
    void attach(std::unique_ptr<Component> c);
    bool parentLive() const;  // whether this object would be active in the hierarchy if switched on

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool doomed_ = false;
    bool persistent_ = false;
    bool pendingLoad_ = false;  // a root made while a scene loads: activated when the load ends
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> components_;
    Vec3 position_;
    float rotation_ = 0;
    Vec3 scale_{1, 1, 1};
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace eng
