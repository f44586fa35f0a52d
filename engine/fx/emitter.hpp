#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/texture.hpp"
#include "engine/render/drawable.hpp"

namespace eng::fx {

// A particle emitter, drawn by the UI's render system at its render queue. While emitting it
// makes `rate` particles a second (and `burst` at once when it starts); each lives `lifetime`
// seconds of game time, flies off at a speed within `speed` in a direction within `spread`
// degrees of `direction`, falls with `gravity`, and changes size and colour over its life.
// Particles live in the world: they stay where they were born when the emitter moves, and live
// out their lifetime after emitting stops.
class Emitter : public ComponentOf<Emitter, render::Drawable> {
  public:
    float rate = 20;
    int burst = 0;
    float lifetime = 1;
    Vec2 speed{100, 200};  // design units per second, lower and upper bound
    float direction = 90;  // degrees, 90 is up
    float spread = 360;
    Vec2 gravity{0, 0};
    float startSize = 32, endSize = 8;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float spin = 0;  // degrees per second
    int maxParticles = 256;
    int queue = render::kUiQueue;
    int depth = 0;
    std::string textureName;  // a resource path such as "UI/shine_particle"; none: plain squares
    std::uint32_t seed = 12345;

    void startEmitting();
    void stopEmitting();
    bool emitting() const { return emitting_; }
    int aliveCount() const { return int(particles_.size()); }

    static void registerHandlers(Handlers<Emitter>& h) {
        h.on("Play", &Emitter::startEmitting);
        h.on("Stop", &Emitter::stopEmitting);
    }

    void onUpdate() override;
    float idleFor() const override { return particles_.empty() && !emitting_ ? kIdleForever : 0.0f; }
    void onCreate() override;
    int renderQueue() const override { return queue; }
    int drawDepth() const override { return depth; }
    bool drawsNow() const override { return !particles_.empty(); }
    void prepareDraw() override;
    void draw(render::DrawSink& sink, const render::DrawState& state) const override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, angle;
    };
    void spawn(int n);
    float random();  // 0..1

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float owed_ = 0;
    std::uint32_t state_ = 0;
    TexturePtr texture_;
    std::string looked_;
    bool lookedUp_ = false;
};

}  // namespace eng::fx
