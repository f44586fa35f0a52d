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
        world = std::make_unique<eng::World>();
        screen(222, 436);
    }
    void TearDown() override { world.reset(); }

    void screen(int w, int h) {
        world->setScreenSize(w, h);
        if (!camera) {
            eng::Object& o = world->create("Camera");
            camera = o.addComponent<eng::Camera>();
        }
        camera->designHeight = float(h);
        camera->narrowestAspect = 0;  // a tall test screen, not letterboxed
        camera->object().setLocalPosition({w * 0.5f, h * 0.5f, -10});
    }

    // The canvas object with its renderer and engine, configured before it is switched on.
    varnique::Pigmara& makeCanvas(
        const std::function<void(varnique::Pigmara&, eng::Material&)>& configure = {},
        const char* materialName = "CanvasMasked") {
        eng::Object& o = world->create("Canvas");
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
        pig = p;
        return *p;
    }
    eng::Material& material() { return *pig->object().getComponent<eng::MeshRenderer>()->material(); }

    void frame() { world->frame(1.0f / 60); }
    void push(eng::InputEvent::Type type, int finger, eng::Vec2 at) {
        world->input().push({type, finger, at});
    }
    void down(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerDown, finger, at); }
    void move(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerMove, finger, at); }
    void up(int finger, eng::Vec2 at) { push(eng::InputEvent::Type::FingerUp, finger, at); }

    varnique::paint::Color at(int x, int y) const {
        const std::size_t o = (std::size_t(y) * pig->texWidth + x) * 4;
        return {pig->pixels[o], pig->pixels[o + 1], pig->pixels[o + 2], pig->pixels[o + 3]};
    }

    eng::Log::Capture log;
    std::unique_ptr<eng::World> world;
    eng::Camera* camera = nullptr;
    varnique::Pigmara* pig = nullptr;
};

// A texture of w x h whose bytes all differ from their neighbours.
inline eng::TexturePtr patterned(int w, int h, int seed) {
    std::vector<std::uint8_t> bytes(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + seed * 31 + 1);
    return std::make_shared<eng::Texture>(w, h, bytes, "Nail");
}

inline const varnique::paint::Color kWhite{255, 255, 255, 255};
inline const varnique::paint::Color kRed{255, 0, 0, 255};
