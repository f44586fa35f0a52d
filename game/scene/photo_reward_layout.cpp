#include "game/scene/photo_reward_layout.hpp"

#include <array>
#include <string>

#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/screen_fit.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/screens/decoration/photo_reward.hpp"

namespace varnique {

using namespace eng;

namespace {

// Her whole figure, 700 x 1000 pixels, at 46% of the screen's height whatever the screen.
constexpr Vec2 kFigureSize{336, 480};
// The fountain beside the frame's right edge, in the stage's units from its lower right corner.
constexpr Vec2 kBandConfetti{270, 60};
// Each colour gets its own emitter on each side, so adding one here adds two emitters.
constexpr std::array<Color, 4> kConfetti{{
    {1.0f, 0.45f, 0.7f, 1},
    {1.0f, 0.85f, 0.3f, 1},
    {0.45f, 0.85f, 0.65f, 1},
    {0.45f, 0.7f, 1.0f, 1},
}};

fx::Emitter& confetti(Object& reward, const std::string& name, Vec3 at, float direction, Color colour,
                      std::uint32_t seed) {
    Object& o = reward.world().create(name, &reward);
    o.setLocalPosition(at);
    auto* e = o.addComponent<fx::Emitter>();
    e->textureName = "UI/confetti";
    // With no steady rate, the pieces come from the burst alone: 18 per emitter, 144 over the
    // eight emitters.
    e->rate = 0;
    e->burst = 18;
    e->lifetime = 2.4f;
    e->speed = {300, 650};
    e->direction = direction;
    e->spread = 60;
    e->gravity = {0, -800};
    e->startSize = 40;
    e->endSize = 34;
    e->startColor = colour;
    // Same hue with zero alpha, so a piece fades out without changing colour.
    e->endColor = {colour.r, colour.g, colour.b, 0};
    e->spin = 300;
    e->depth = 8;
    e->seed = seed;
    return *e;
}

}  // namespace

Object& addPhotoReward(Object& stage, Object& frame, Object& buttons) {
    World& w = stage.world();
    Object& reward = w.create("Reward", &stage);
    auto* r = reward.addComponent<PhotoReward>();
    r->buttons = &buttons;

    const Vec3 centre = frame.localPosition();
    Vec2 half{0, 0};
    if (auto* s = frame.getComponent<ui::Sprite>()) half = s->size * 0.5f;
    // Outside the stage, which shrinks the frame to the screen: she keeps her size, in a room of
    // her own that a layout held upright grows with the screen's height.
    Object& photo = stage.parent() ? *stage.parent() : stage;
    Object& room = w.create("FigureRoom", &photo);
    room.addComponent<ui::ScreenFit>();
    Object& figure = ui::texture(room, {.name = "CheeringFigure", .size = kFigureSize, .depth = 7});
    figure.getComponent<ui::TextureWidget>()->pivot = {0.5f, 0.02f};  // her feet, over the picture's margin
    r->portrait = &figure;
    r->frame = &frame;

    // From both sides of the frame, high up: up and inwards, then falling over the hand.
    int k = 0;
    for (int side : {-1, 1}) {
        const Vec3 at{centre.x + float(side) * (half.x - 60), centre.y + half.y * 0.5f, 0};
        for (std::size_t c = 0; c < kConfetti.size(); ++c, ++k)
            r->bursts.emplace_back(&confetti(reward, "Confetti" + std::to_string(k), at,
                                             90 + float(side) * 35.0f, kConfetti[c],
                                             7u + 31u * std::uint32_t(k)));
    }
    // Up from the foot of the band beside the frame, empty while the buttons wait for the cheer.
    for (std::size_t c = 0; c < kConfetti.size(); ++c, ++k) {
        const Vec3 at{centre.x + half.x + kBandConfetti.x, centre.y - half.y + kBandConfetti.y, 0};
        fx::Emitter& e = confetti(reward, "BandConfetti" + std::to_string(c), at, 85, kConfetti[c],
                                  7u + 31u * std::uint32_t(k));
        e.speed = {850, 1200};
        e.spread = 12;
        e.burst = 28;
        r->bursts.emplace_back(&e);
    }
    reward.addComponent<SoundSource>()->setClip(loadClip(w, "Sounds/tada"));
    return reward;
}

}  // namespace varnique
