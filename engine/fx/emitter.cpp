/*
 * Simulates short-lived particles and turns each into a tinted quad. Starting and the frame update
 * create particles through one spawning routine, which stops at maxParticles; the update also
 * ages, moves and removes them, while drawing just reads them. The texture is resolved in
 * prepareDraw(), which has to run first because draw() is const and uses what was cached there.
 * One random state per emitter feeds all the variation, so adding or reordering random() calls
 * changes the whole sequence.
 */
#include "engine/fx/emitter.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"

namespace eng::fx {

void Emitter::onCreate() {
    particles_.reserve(std::size_t(std::max(0, maxParticles)));
    // Xorshift turns 0 into 0 for ever, so a zero seed becomes 1.
    if (state_ == 0) state_ = seed ? seed : 1;
}

float Emitter::random() {
    // xorshift32: cheap, and the same sequence for the same seed (stable golden pictures)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(state_ >> 8) / float(1u << 24);
}

void Emitter::startEmitting() {
    if (state_ == 0) state_ = seed ? seed : 1;
    emitting_ = true;
    owed_ = 0;
    if (object().activeInHierarchy()) spawn(burst);
}

void Emitter::stopEmitting() {
    emitting_ = false;
}

void Emitter::spawn(int n) {
    Vec2 origin = object().worldPosition().xy();
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        // Spread is centred on direction: 90 with a spread of 60 gives angles from 60 up to 120
        // degrees.
        float a = (direction + (random() - 0.5f) * spread) * 3.14159265358979f / 180.0f;
        float v = speed.x + (speed.y - speed.x) * random();
        particles_.push_back({origin, {std::cos(a) * v, std::sin(a) * v}, 0, lifetime, random() * 360.0f});
    }
}

void Emitter::onUpdate() {
    float dt = world().clock().deltaTime;
    if (dt <= 0) return;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, and i stays put so that the moved one still gets
            // its step this frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += spin * dt;
        ++i;
    }
    if (emitting_ && rate > 0) {
        // The fraction carries over: at rate 20 and dt 0.016 each frame owes 0.32, so the fourth
        // reaches 1.28, spawns one and keeps 0.28.
        owed_ += rate * dt;
        int n = int(owed_);
        owed_ -= float(n);
        spawn(n);
    }
}

void Emitter::prepareDraw() {
    // A failed lookup is remembered too, so the warning isn't repeated each frame.
    if (lookedUp_ && looked_ == textureName) return;
    lookedUp_ = true;
    looked_ = textureName;
    texture_.reset();
    if (textureName.empty()) return;
    Resources& res = world().resources();
    if (res.pictureFile(textureName).empty()) {
        logWarning("Missing particle texture: " + textureName + " (" + object().path() + ")");
        return;
    }
    texture_ = res.loadTexture(textureName);
}

void Emitter::draw(render::DrawSink& sink, const render::DrawState& s) const {
    if (!textureName.empty() && !texture_) return;  // a missing texture draws nothing
    for (const Particle& p : particles_) {
        float t = p.life > 0 ? p.age / p.life : 1;
        float size = startSize + (endSize - startSize) * t;
        Color c{
            startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        c.a *= s.alpha;
        Affine2 m = s.worldToTarget * Affine2::trs(p.position, p.angle, {size, size});
        Quad q;
        q.texture = texture_.get();
        q.corners = Quad::cornersOf({-0.5f, -0.5f, 1, 1}, m);
        q.tint = c;
        q.clip = s.clip;
        sink.quad(q);
    }
}

}  // namespace eng::fx
