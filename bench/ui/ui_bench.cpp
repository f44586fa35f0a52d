/*
 * Measures what one frame of a crowded UI scene costs, first without a renderer and then drawn
 * through a headless one. Each benchmark builds its own Busy scene before its timed loop, so
 * building and warming up are not counted. The loops then step the world by a fixed 1/60 and use
 * the result, either by keeping the vertex list observable or by presenting the frame.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/core/camera.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/ui/toolkit.hpp"

using namespace eng;

namespace {

// Channel values wrap at 256: with seed 9, x = 40 gives red 289, stored as 33. Alpha is 255 only
// where x and y are both odd, so three quarters of the pixels are translucent at 180.
TexturePtr picture(int w, int h, std::uint8_t seed) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel32(
                x, y,
                {std::uint8_t(x * 7 + seed), std::uint8_t(y * 3), seed, std::uint8_t(x * y % 2 ? 255 : 180)});
    return t;
}

class FixedText : public TextRasterizer {
  public:
    // The string and style are ignored, so text costs the same whatever it says. The 400 by 90
    // size must match measure().
    TexturePtr render(std::string_view, const TextStyle&) override { return picture(400, 90, 9); }
    Vec2 measure(std::string_view, const TextStyle&) override { return {400, 90}; }
};

// A 1080p background, a hand, five masked nails with paint and pattern layers, twenty item cells
// in a clipped scroll view, a label and a burst of particles.
struct Busy {
    World world;
    FixedText text;
    ui::RenderSystem* render;
    TexturePtr nailPaint;

    explicit Busy(int w = 1920, int h = 1080) {
        world.setScreenSize(w, h);
        render = &ui::installToolkit(world);
        // The world is given the address of a member, so a Busy must stay where it was built.
        world.setService<TextRasterizer>(&text);
        world.create("Camera").addComponent<Camera>();
        Object& ui = world.create("UI");
        ui::texture(
            ui, {.name = "Background", .texture = picture(1920, 1080, 1), .size = {1920, 1080}, .depth = -5});
        ui::texture(ui, {.name = "Hand", .texture = picture(700, 900, 2), .size = {700, 900}, .depth = -4});
        auto mask = picture(222, 436, 3);
        auto pattern = picture(222, 436, 4);
        nailPaint = picture(222, 436, 5);
        for (int i = 0; i < 5; ++i) {
            Object& nail = ui::panel(ui, {.name = "Nail" + std::to_string(i),
                                          .position = {-300.0f + 120 * static_cast<float>(i), 200, 0},
                                          .depth = 1,
                                          .clipSize = {111, 218},
                                          .clipTexture = mask});
            // Only nail 0 uses nailPaint. The other four each get a separate texture with equal
            // pixels, so touching nailPaint concerns one panel.
            ui::texture(
                nail,
                {.name = "Paint", .texture = i == 0 ? nailPaint : picture(222, 436, 6), .size = {111, 218}});
            ui::texture(nail, {.name = "Pattern", .texture = pattern, .size = {111, 218}, .depth = 1});
        }
        Object& list = ui::panel(ui, {.name = "List",
                                      .position = {0, -400, 0},
                                      .depth = 2,
                                      .clipping = true,
                                      .clipSize = {1600, 200}});
        list.addComponent<ui::ScrollView>();
        Object& cells = world.create("Cells", &list);
        auto cellPicture = picture(160, 160, 7);
        for (int i = 0; i < 20; ++i) {
            // Centres run from -760 to -760 + 180 * 19 = 2660. The row is 3580 wide against a clip
            // width of 1600, so clipping has real work to do.
            Object& c = ui::texture(cells, {.name = std::to_string(i),
                                            .texture = cellPicture,
                                            .position = {-760.0f + 180 * static_cast<float>(i), 0, 0},
                                            .size = {160, 160}});
            c.addComponent<phys::TouchArea>();
            c.addComponent<ui::Button>();
        }
        ui::label(ui, {.name = "Title", .text = "Varnique", .position = {0, 450, 0}, .depth = 3});
        Object& shine = world.create("Shine", &ui);
        auto* e = shine.addComponent<fx::Emitter>();
        e->burst = 60;
        e->rate = 60;
        e->lifetime = 1.5f;
        e->queue = render::kUiQueue + 10;
        e->startEmitting();
        // Half a simulated second passes here, shorter than the particle lifetime of 1.5, so
        // timing starts with the burst still alive.
        for (int i = 0; i < 30; ++i) world.frame(1.0f / 60);
    }
};

void BM_FrameWalkAndFill(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        b.world.frame(1.0f / 60);
        // Without this use of the vertices the compiler could treat the result as unneeded.
        benchmark::DoNotOptimize(b.render->drawList().vertices().data());
    }
}
BENCHMARK(BM_FrameWalkAndFill)->Unit(benchmark::kMicrosecond);

// One nail is being painted: its texture changes every frame, so its panel is composited again.
void BM_FrameWithAPaintedNail(benchmark::State& state) {
    Busy b;
    for (auto _ : state) {
        // Comes before frame() so that the same iteration pays for the change. No pixel is
        // rewritten here.
        b.nailPaint->apply();
        b.world.frame(1.0f / 60);
        benchmark::DoNotOptimize(b.render->drawList().vertices().data());
    }
}
BENCHMARK(BM_FrameWithAPaintedNail)->Unit(benchmark::kMicrosecond);

void drawn(benchmark::State& state, RenderChoice choice) {
    PlatformOptions o;
    o.headless = true;
    o.size = {1920, 1080};
    o.render = choice;
    // Declared before the scene, so it is destroyed after it and the renderer outlives the world
    // that points to it.
    auto platform = SdlPlatform::open(o);
    if (!platform) {
        // SkipWithError does not leave the function, hence the return.
        state.SkipWithError("no headless renderer");
        return;
    }
    Busy b;
    // The warm-up frames ran without this renderer, so its first draw of the scene falls inside
    // the timed loop.
    b.render->setRenderer(&platform->renderer());
    for (auto _ : state) {
        b.world.frame(1.0f / 60);
        platform->renderer().present();
    }
    // Auto leaves the choice open, so the report names the renderer in use.
    state.SetLabel(std::string(platform->renderer().name()));
}
void BM_FrameDrawnGl(benchmark::State& state) {
    drawn(state, RenderChoice::Auto);
}
void BM_FrameDrawnSoftware(benchmark::State& state) {
    drawn(state, RenderChoice::Software);
}
BENCHMARK(BM_FrameDrawnGl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameDrawnSoftware)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
