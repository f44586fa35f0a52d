/*
 * Builds the reward shown with the finished photo: a portrait, two groups of confetti emitters and
 * a sound, all under one "Reward" object on the stage. Everything is placed from the frame's
 * centre and half size, so those are worked out first. The PhotoReward component is given the
 * buttons, the portrait and the list of bursts; nothing here starts the confetti or the sound.
 */
#include "game/scene/photo_reward_layout.hpp"

#include <array>
#include <string>

#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/screens/decoration/photo_reward.hpp"

namespace varnique {

using namespace eng;

namespace {

constexpr float kPortraitSize = 250;
// From the frame's bottom-left corner to the portrait's centre: on the frame's wide bottom edge,
// clear of the fingers and of the buttons beside the frame.
constexpr Vec2 kPortraitInset{165, 195};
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

    // This local position is reused as a position under the reward, which stays at its default
    // place on the stage, so the frame must be positioned in the stage's own coordinates. Without
    // a sprite on the frame the half size stays zero and the portrait is offset from the frame's
    // centre instead of its corner.
    const Vec3 centre = frame.localPosition();
    Vec2 half{0, 0};
    if (auto* s = frame.getComponent<ui::Sprite>()) half = s->size * 0.5f;
    Object& portrait = ui::texture(
        reward, {.name = "CheeringPortrait",
                 .position = {centre.x - half.x + kPortraitInset.x, centre.y - half.y + kPortraitInset.y, 0},
                 .size = {kPortraitSize, kPortraitSize},
                 .depth = 6});
    r->portrait = &portrait;

    // From both sides of the frame, high up: up and inwards, then falling over the hand.
    int k = 0;
    // The left side (-1) fires at 90 - 35 = 55 degrees and the right at 125, so both lean towards
    // the middle. The counter runs on across the sides, giving names Confetti0 to Confetti7 and
    // seeds 7, 38 and so on up to 224, with no repeats.
    for (int side : {-1, 1}) {
        const Vec3 at{centre.x + side * (half.x - 60), centre.y + half.y * 0.5f, 0};
        for (std::size_t c = 0; c < kConfetti.size(); ++c, ++k)
            r->bursts.emplace_back(&confetti(reward, "Confetti" + std::to_string(k), at, 90 + side * 35.0f,
                                             kConfetti[c], 7u + 31u * std::uint32_t(k)));
    }
    reward.addComponent<SoundSource>()->setClip(loadClip(w, "Sounds/tada"));
    return reward;
}

}  // namespace varnique
