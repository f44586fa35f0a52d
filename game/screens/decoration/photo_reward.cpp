/*
 * Plays a short timed reward over the photo view: the portrait pops up and hops, then the buttons
 * appear. Enabling rewinds the clock and hides both portrait and buttons; updates then advance t_,
 * which stands still while another panel tops the navigation stack. Each shown frame works out the
 * resting place afresh and lays the pose for that time over it, so the motion depends on t_ alone.
 */
#include "game/screens/decoration/photo_reward.hpp"

#include <cmath>

#include "engine/core/camera.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"

namespace varnique {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kHopHeight = 46;  // design units
constexpr float kTilt = 9;        // degrees
constexpr int kHops = 3;

// Overshoots a little and settles: the portrait pops rather than grows.
float popCurve(float x) {
    // Runs from 0 at x = 0 to 1 at x = 1, peaking near 1.1 at about x = 0.58, some 0.2 s into the
    // pop.
    const float c1 = 1.70158f, c3 = c1 + 1, u = x - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

// The photo view is what the child sees only while no popup stands over it.
bool seen(eng::World& w) {
    GameNavigationController* nav = w.services().get<GameNavigationController>();
    return !nav || nav->navigationStackPeek() == GameState::HandDecorationPanel;
}

}  // namespace

PhotoReward::Pose PhotoReward::poseAt(float t) {
    if (t < 0) return {0, 0, 0};
    if (t < kPopTime) return {popCurve(t / kPopTime), 0, 0};
    const float h = t - kPopTime;
    if (h >= kHopsTime) return {};
    // The fade falls from 1 to 0.5 over the hops. At t = 0.85, h is 0.5 and phase 1.5, the middle
    // of the second hop: fade 0.75 gives a lift of 34.5 and a tilt of -6.75. The lift takes the
    // sine's absolute value, while the tilt keeps its sign and so changes sides with each hop.
    const float fade = 1 - 0.5f * h / kHopsTime;
    const float phase = h / kHopsTime * float(kHops);
    return {1, kHopHeight * fade * std::abs(std::sin(kPi * phase)), kTilt * fade * std::sin(kPi * phase)};
}

void PhotoReward::onEnable() {
    t_ = 0;
    started_ = over_ = false;
    if (eng::Object* b = buttons.get()) b->setActive(false);
    eng::Object* p = portrait.get();
    if (!p) return;
    if (auto* w = p->getComponent<eng::ui::TextureWidget>()) {
        GameManager* manager = world().services().get<GameManager>();
        w->setTexture(world().resources().loadTexture("Characters/Figure" +
                                                      (manager ? manager->character() : std::string())));
    }
    // A negative time gives scale 0, so she stays invisible until the first update that is seen.
    show(-1);
}

// On the screen's bottom edge, over the frame's left edge: the frame is scaled to each screen, she is not.
void PhotoReward::standBesideTheFrame() {
    eng::Object* p = portrait.get();
    eng::Object* f = frame.get();
    const auto* figure = p ? p->getComponent<eng::ui::TextureWidget>() : nullptr;
    const auto* picture = f ? f->getComponent<eng::ui::Widget>() : nullptr;
    if (!figure || !picture || !p->parent()) return;
    const eng::Vec3 centre = f->worldPosition();
    const float halfWidth = picture->size.x * 0.5f * f->worldScale().x;
    eng::Camera* camera = eng::mainCamera(world());
    const float bottom =
        (camera ? camera->object().worldPosition().y : 0) - eng::viewOf(world()).designSize.y / 2;
    const float width = figure->size.x, height = figure->size.y;
    // With a centred pivot her middle lands standInset to the right of the frame's left edge. Her
    // unscaled size is used, so the pop's changing scale can't shift the resting place.
    const eng::Vec3 at{centre.x - halfWidth + width * (figure->pivot.x - 0.5f) + standInset,
                       bottom + height * figure->pivot.y, 0};
    const eng::Vec2 local = p->parent()->worldMatrix().inverse().apply(at.xy());
    rest_ = {local.x, local.y, 0};
}

float PhotoReward::idleFor() const {
    // Mirrors the early return in onUpdate; the two conditions must stay alike.
    return over_ || !seen(world()) ? eng::kIdleForever : 0.0f;
}

void PhotoReward::onUpdate() {
    if (over_ || !seen(world())) return;
    if (!started_) {
        // The first seen frame adds no time, so the pop starts from t = 0 together with the
        // confetti and the sound.
        started_ = true;
        for (const auto& e : bursts)
            if (eng::fx::Emitter* burst = e.get()) {
                burst->startEmitting();
                burst->stopEmitting();  // one burst, its pieces live out their flight
            }
        if (auto* cheer = object().getComponent<eng::SoundSource>()) cheer->play();
    } else {
        t_ += world().clock().deltaTime;
    }
    show(t_);
    if (t_ >= kButtonsAfter) {
        over_ = true;
        if (eng::Object* b = buttons.get()) b->setActive(true);
    }
}

void PhotoReward::show(float t) {
    eng::Object* p = portrait.get();
    if (!p) return;
    standBesideTheFrame();
    const Pose pose = poseAt(t);
    p->setLocalScale({pose.scale, pose.scale, 1});
    p->setLocalPosition({rest_.x, rest_.y + pose.lift, rest_.z});
    p->setLocalRotation(pose.tilt);
}

}  // namespace varnique
