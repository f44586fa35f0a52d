#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/game_manager.hpp"
#include "game/paint/pigmara.hpp"

// A screen of 222 x 436 pixels, one design unit a pixel, world coordinates equal to screen pixels;
// the canvas quad covers the whole screen, so screen pixel (x, y) is canvas pixel (x, y) of the
// default canvas.
class PaintScene : public ::testing::Test {
  protected:
    static constexpr int kLayer = 8;

    void SetUp() override {
        world_ = std::make_unique<eng::World>();
        screen(222, 436);
    }
    void TearDown() override { world_.reset(); }

    void screen(int w, int h) {
        world_->setScreenSize(w, h);
        if (!camera_) {
            eng::Object& o = world_->create("Camera");
            camera_ = o.addComponent<eng::Camera>();
        }
        camera_->designHeight = float(h);
        camera_->narrowestAspect = 0;  // a tall test screen, not letterboxed
        camera_->object().setLocalPosition({w * 0.5f, h * 0.5f, -10});
    }

    // The canvas object with its renderer and engine, configured before it is switched on.
    varnique::Pigmara& makeCanvas(
        const std::function<void(varnique::Pigmara&, eng::Material&)>& configure = {},
        const char* materialName = "CanvasMasked") {
        eng::Object& o = world_->create("Canvas");
        o.setActive(false);
        o.setLayer(kLayer);
        auto* renderer = o.addComponent<eng::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<eng::Material>(materialName);
        renderer->sharedMaterial->addSlot("_MaskTex");
        varnique::Pigmara* p = o.addComponent<varnique::Pigmara>();
        p->options.paintLayerMask = 1u << kLayer;
        p->options.canvasSizeAdjust = {0, 0};
        if (configure) configure(*p, *renderer->sharedMaterial);
        o.setActive(true);
        pig_ = p;
        return *p;
    }
    eng::Material& material() { return *pig_->object().getComponent<eng::MeshRenderer>()->material(); }

    void frame() { world_->frame(1.0f / 60); }
    void push(eng::InputEvent::Type type, int finger, eng::Vec2 at) {
        world_->input().push({type, finger, at});
    }
    void down(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerDown, finger, at); }
    void move(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerMove, finger, at); }
    void up(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerUp, finger, at); }

    varnique::paint::Color at(int x, int y) const {
        const std::size_t o = (std::size_t(y) * pig_->texWidth() + x) * 4;
        return {pig_->pixels()[o], pig_->pixels()[o + 1], pig_->pixels()[o + 2], pig_->pixels()[o + 3]};
    }

    eng::Log::Capture log_;
    std::unique_ptr<eng::World> world_;
    eng::Camera* camera_ = nullptr;
    varnique::Pigmara* pig_ = nullptr;
};

// A texture of w x h whose bytes all differ from their neighbours.
inline eng::TexturePtr patterned(int w, int h, int seed) {
    std::vector<std::uint8_t> bytes(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + seed * 31 + 1);
    return std::make_shared<eng::Texture>(w, h, bytes, "Nail");
}

inline const varnique::paint::Color kWhite{255, 255, 255, 255};
inline const varnique::paint::Color kRed{255, 0, 0, 255};
