/*
 * Drives a whole UI world by hand for tests, one fixed time step at a time, and keeps a readable
 * trace of what its objects were told. Touches are given in design units, turned into screen
 * pixels and pushed to the world's input; frames() then advances the world. Objects made by pad()
 * carry a Recorder, so a test touches, steps frames and compares the strings returned by
 * eventsOf().
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"

namespace uitest {

using namespace eng;

// Writes down every event it receives, in order.
class Recorder : public ComponentOf<Recorder> {
  public:
    std::vector<std::string> events;
    void onPress(bool down) { events.push_back(down ? "press" : "unpress"); }
    void onRelease() { events.push_back("release"); }
    void onClick() { events.push_back("click"); }
    void onDrag(float, float) { events.push_back("drag"); }
    void onItemClicked(std::string item, std::string parent) {
        events.push_back("item " + item + " " + parent);
    }
    // A null object is written down as "picked none", so a test can tell an empty pick from no
    // call at all.
    void picked(Object* o) { events.push_back("picked " + (o ? o->name() : std::string("none"))); }
    void onOverlap(Object* other) {
        events.push_back("overlap " + (other ? other->tag() : std::string("none")));
    }
    // Counts whole-string matches only: "item" does not count an entry such as "item a b".
    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // Ties message names to the methods above, so a binding to "OnClick" ends up as a "click"
    // entry.
    static void registerHandlers(Handlers<Recorder>& h) {
        h.on("OnPress", &Recorder::onPress);
        h.on("OnRelease", &Recorder::onRelease);
        h.on("OnClick", &Recorder::onClick);
        h.on("OnDrag", &Recorder::onDrag);
        h.on("OnItemClicked", &Recorder::onItemClicked);
        h.on("Picked", &Recorder::picked);
        h.on("OnOverlap", &Recorder::onOverlap);
    }
};

// A 1280x720 screen (1080 design units high, so 1 unit = 2/3 pixel) with the camera at the origin.
struct Scene {
    World world;
    Object* root;
    ui::RenderSystem* render;
    static constexpr float kDt = 1.0f / 60;

    explicit Scene(int w = 1280, int h = 720) {
        world.setScreenSize(w, h);
        render = &ui::installToolkit(world);
        world.create("Camera").addComponent<Camera>();
        root = &world.create("UI");
    }
    // Takes n separate steps of 1/60 s, not one long one: frames(30) is half a second in 30
    // updates.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(kDt);
    }
    // Screen pixels of a design-unit point.
    Vec2 screen(Vec2 p) const {
        // At 1280x720 k is 2/3, so the point {30, 0} lands on pixel {660, 360}.
        float k = world.screenHeight() / 1080.0f;
        return {world.screenWidth() * 0.5f + p.x * k, world.screenHeight() * 0.5f + p.y * k};
    }
    void down(int id, Vec2 units) { world.input().push({InputEvent::Type::FingerDown, id, screen(units)}); }
    void move(int id, Vec2 units) { world.input().push({InputEvent::Type::FingerMove, id, screen(units)}); }
    void up(int id, Vec2 units) { world.input().push({InputEvent::Type::FingerUp, id, screen(units)}); }
    // Press and release each get a frame of their own.
    void tap(Vec2 units, int id = 1) {
        down(id, units);
        frames();
        up(id, units);
        frames();
    }
    // A touchable square widget that records its events.
    Object& pad(const std::string& name, Vec2 at, Object* parent = nullptr, int depth = 0,
                Vec2 size = {100, 100}) {
        // Without a parent the pad hangs under root; its position is local to whichever parent it
        // gets.
        Object& o = world.create(name, parent ? parent : root);
        o.setLocalPosition({at.x, at.y, 0});
        auto* t = o.addComponent<ui::TextureWidget>();
        t->size = size;
        t->depth = depth;
        o.addComponent<phys::TouchArea>();
        o.addComponent<Recorder>();
        return o;
    }
};

// The object must carry a Recorder, as pads do. The reference is to the live list, so it also
// shows later events.
inline std::vector<std::string>& eventsOf(Object& o) {
    return o.getComponent<Recorder>()->events;
}

}  // namespace uitest
