/*
 * Keeps clipping, scrolling, text, particles and a tween busy in one scene, lets it settle, and
 * then checks that further frames make no heap allocation. A stub stands in for the text service,
 * so no font is needed. The allocation counter is read before and after the measured frames, so
 * what the setup allocates does not matter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/fx/emitter.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

TexturePtr solid(int w, int h, Color32 c) {
    std::vector<std::uint8_t> px(std::size_t(w * h * 4));
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return std::make_shared<Texture>(w, h, std::move(px));
}

class FixedRasterizer : public TextRasterizer {
  public:
    // Each call makes a new texture, so a label rendered again during the measured frames would
    // show in the count.
    TexturePtr render(std::string_view, const TextStyle&) override {
        return std::make_shared<Texture>(64, 16);
    }
    Vec2 measure(std::string_view, const TextStyle&) override { return {64, 16}; }
};

TEST(Frame, ASteadyBusyFrameAllocatesNothing) {
    Scene s;
    FixedRasterizer raster;
    s.world.setService<TextRasterizer>(&raster);
    auto px = solid(8, 8, {200, 100, 50, 255});
    Object& nail = ui::panel(
        *s.root, {.name = "Nail", .clipSize = {100, 200}, .clipTexture = solid(8, 16, {0, 0, 0, 255})});
    ui::texture(nail, {.name = "Paint", .texture = px, .size = {100, 200}});
    Object& list = ui::panel(*s.root, {.name = "List", .clipping = true, .clipSize = {600, 200}});
    list.addComponent<ui::ScrollView>();
    for (int i = 0; i < 20; ++i)
        s.pad("Cell" + std::to_string(i), {100.0f * i, 0}, &list)
            .getComponent<ui::TextureWidget>()
            ->setTexture(px);
    ui::label(*s.root, {.name = "Title", .text = "Varnique"});
    Object& fx = s.world.create("Shine", s.root);
    auto* e = fx.addComponent<fx::Emitter>();
    e->rate = 100;
    e->startEmitting();
    Object& spin = ui::texture(*s.root, {.name = "Spin", .texture = px});
    auto* t = spin.addComponent<ui::TweenScale>();
    t->to = {2, 2, 1};
    t->style = ui::TweenStyle::PingPong;
    // Whatever is built on first use or grows to its working size has these frames to do so.
    s.frames(120);
    long long before = allocationCount();
    s.frames(30);
    EXPECT_EQ(allocationCount() - before, 0);
    // Without a live particle, the zero above would say nothing about the emitter.
    EXPECT_GT(e->aliveCount(), 0);
}

}  // namespace
