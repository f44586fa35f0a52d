// A frame like the game's busiest, drawn headless at 1920x1080 on each renderer.
// Run: render_bench [--benchmark_format=json]. Counters median_ms and p99_ms are per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "tests/support/alloc_counter.hpp"

namespace {

constexpr int kW = 1920, kH = 1080;

// Makes an RGBA test picture: red rises with x, green with y, and blue is noise. The same seed
// gives the same pixels, so runs stay comparable.
eng::TexturePtr picture(int w, int h, std::uint32_t seed, bool opaque) {
    auto t = std::make_shared<eng::Texture>(w, h);
    std::minstd_rand rng(seed);
    auto& d = t->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = &d[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(x * 255 / w);
            p[1] = std::uint8_t(y * 255 / h);
            p[2] = std::uint8_t(rng());
            // Round shapes with soft edges, like the art: alpha falls off towards the corners.
            float dx = (float(x) + 0.5f) / float(w) - 0.5f, dy = (float(y) + 0.5f) / float(h) - 0.5f;
            // r is 0 at the centre, 1 at the middle of an edge and about 1.41 in a corner. Alpha
            // is full up to r = 0.75 and zero from r = 1; at r = 0.875 it is 0.5 * 255, stored as
            // 127.
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            p[3] = opaque ? 255 : std::uint8_t(std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f) * 255);
        }
    return t;
}

// Owns the textures and the moving state of the test frame. The draw list gets raw pointers to
// these textures and to scrollClip, so a Scene must stay in place while a list built from it is in
// use.
struct Scene {
    eng::TexturePtr background = picture(kW, kH, 1, true);
    eng::TexturePtr hand = picture(900, 1000, 2, false);
    std::vector<eng::TexturePtr> nails, patterns, cells, icons;
    eng::TexturePtr sparkle = picture(32, 32, 3, false), button = picture(140, 140, 4, false), label;
    eng::Rect scrollClip{1380, 120, 480, 840};
    struct Particle {
        eng::Vec2 at, velocity;
        float angle, spin, life;
    };
    std::vector<Particle> particles;
    // A fixed seed, so the particles take the same course in each run.
    std::minstd_rand rng{7};

    Scene() {
        for (std::uint32_t i = 0; i < 5; ++i) {
            nails.push_back(picture(96, 128, 10 + i, false));
            patterns.push_back(picture(96, 128, 20 + i, false));
        }
        for (std::uint32_t i = 0; i < 20; ++i) {
            cells.push_back(picture(200, 200, 30 + i, false));
            icons.push_back(picture(160, 160, 60 + i, false));
        }
        std::string font = std::string(VARNIQUE_RES_DIR) + "/Fonts/ComicNeue-Bold.otf";
        // The system's copy of the font stands in when the resource folder has none.
        if (!std::filesystem::exists(font)) font = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
        eng::SdlTextRasterizer text(font, font);
        label = text.render("Choose a colour!", {.pixelSize = 72, .color = {1, 1, 1, 1}, .bold = true});
        // Without a rendered label a plain picture takes its place, so build() can use label
        // unchecked and the number of quads stays the same.
        if (!label) label = picture(560, 90, 5, false);
        for (int i = 0; i < 100; ++i) particles.push_back(spawn());
    }

    // Position, velocity, angle, spin and life, drawn from rng in that order because a braced list
    // is evaluated left to right. Life runs from 0.3 to 1.5 seconds, spin from -90 to 90 degrees
    // per second.
    Particle spawn() {
        std::uniform_real_distribution<float> u(0, 1);
        return {{600 + 300 * u(rng), 400 + 300 * u(rng)},
                {200 * u(rng) - 100, 200 * u(rng) - 50},
                360 * u(rng),
                180 * u(rng) - 90,
                0.3f + 1.2f * u(rng)};
    }

    void quad(eng::DrawList& l, const eng::Texture* t, eng::Rect r, float degrees = 0, eng::Color tint = {},
              const eng::Rect* clip = nullptr) {
        eng::Quad q;
        q.texture = t;
        // The rectangle is laid around the origin first, so the turn is about its own centre and
        // not about a corner of the screen.
        q.corners = eng::Quad::cornersOf({-r.w / 2, -r.h / 2, r.w, r.h},
                                         eng::Affine2::trs(r.center(), degrees, {1, 1}));
        q.tint = tint;
        q.clip = clip;
        l.add(q);
    }

    // What the UI layer would emit for one frame, particles moving on.
    void build(eng::DrawList& l, float dt) {
        // Emptied first, since the same list is reused for each frame. The calls below then add
        // 159 quads: 2 for background and hand, 10 for nails, 40 for the scroll list, 6 buttons, 1
        // label and 100 particles.
        l.clear();
        l.setClearColor({0, 0, 0, 1});
        quad(l, background.get(), {0, 0, kW, kH});
        quad(l, hand.get(), {300, 40, 800, 900});
        const float fingerAngles[5] = {-25, -8, 0, 8, 30};
        for (std::size_t i = 0; i < 5; ++i) {
            const float at = float(i);
            // The nails form an arch: x goes 430, 550, 670, 790, 910 while y goes 620, 660, 700,
            // 660, 620.
            eng::Rect nail{430 + at * 120.0f, 700 - std::abs(at - 2) * 40.0f, 72, 96};
            quad(l, nails[i].get(), nail, fingerAngles[i]);
            // Same rectangle and angle as the nail, added after it so that the pattern lies on
            // top.
            quad(l, patterns[i].get(), nail, fingerAngles[i], {1, 1, 1, 0.8f});
        }
        for (std::size_t i = 0; i < 20; ++i) {
            // Two columns and ten rows; i / 2 is meant as a whole-number division. Cell 5 is
            // column 1, row 2: x = 1630, y = 400 + scroll. Cells outside scrollClip are submitted
            // too.
            eng::Rect cell{1400 + float(i % 2) * 230.0f, 860 - float(i / 2) * 230.0f + scroll, 200, 200};
            quad(l, cells[i].get(), cell, 0, {}, &scrollClip);
            quad(l, icons[i].get(), {cell.x + 20, cell.y + 20, 160, 160}, 0, {}, &scrollClip);
        }
        for (int i = 0; i < 6; ++i) quad(l, button.get(), {40.0f + float(i) * 160, 920, 120, 120});
        quad(l, label.get(),
             {kW / 2.0f - float(label->width()) / 2.0f, 980, float(label->width()), float(label->height())});
        for (auto& p : particles) {
            p.life -= dt;
            // A dead particle is replaced in its own slot, so there are always 100 and the vector
            // does not grow.
            if (p.life <= 0) p = spawn();
            p.at = p.at + p.velocity * dt;
            p.angle += p.spin * dt;
            // Opacity fades over the last half second: a life of 0.25 gives 0.5.
            quad(l, sparkle.get(), {p.at.x, p.at.y, 28, 28}, p.angle,
                 {1, 1, 0.8f, std::min(1.0f, p.life * 2)});
        }
        // Three units a frame wrap after 134 frames (402 becomes 2), which the 150 warm-up frames
        // in frames() cover.
        scroll = std::fmod(scroll + 3, 400.0f);
    }
    float scroll = 0;
};

// finish: read one pixel back every frame, so the time includes the GPU work left in flight.
// clearOnly: the same frame with nothing drawn, the fixed cost of a frame and its read-back.
void frames(benchmark::State& state, eng::RenderChoice choice, bool finish, bool clearOnly = false) {
    eng::PlatformOptions o;
    o.headless = true;
    o.size = {kW, kH};
    o.render = choice;
    auto platform = eng::SdlPlatform::open(o);
    if (!platform) {
        state.SkipWithError("no headless renderer");
        return;
    }
    auto& r = platform->renderer();
    // Auto leaves the choice to the platform, so the label records which renderer really ran.
    state.SetLabel(std::string(r.name()));
    Scene scene;
    eng::DrawList list;
    std::uint32_t pixel;
    SDL_Rect one{0, 0, 1, 1};
    auto frame = [&] {
        scene.build(list, 1.0f / 60);
        // Cleared after build(), so the cost of building the scene stays in the measured time.
        if (clearOnly) list.clear();
        r.beginFrame(kW, kH);
        r.execute(list);
        // Read before present(), after which SDL no longer guarantees what the back buffer holds.
        // The pixel's value is not used; waiting for it is the point.
        if (finish) SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        r.present();
    };
    for (int i = 0; i < 150; ++i) frame();  // uploads, and a whole scroll cycle to size the buffers
    std::vector<double> ms;
    // Room for all samples up front, so push_back does not allocate inside the loop and spoil
    // allocs_per_frame.
    ms.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long allocationsBefore = allocationCount();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["allocs_per_frame"] = double(allocationCount() - allocationsBefore) / double(ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // With 600 samples this is index 594, with 200 it is 198.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    // Taken from the list as the last frame left it, four vertices to a quad.
    state.counters["quads"] = double(list.vertices().size() / 4);
    state.counters["commands"] = double(list.commands().size());
}

// The painting screen uploads its canvas every frame while a finger paints.
void canvasUpload(benchmark::State& state, eng::RenderChoice choice) {
    eng::PlatformOptions o;
    o.headless = true;
    o.size = {kW, kH};
    o.render = choice;
    auto platform = eng::SdlPlatform::open(o);
    auto& r = platform->renderer();
    state.SetLabel(std::string(r.name()));
    auto canvas = picture(int(state.range(0)), int(state.range(1)), 9, false);
    eng::DrawList list;
    eng::Quad q;
    q.texture = canvas.get();
    q.corners = eng::Quad::cornersOf({600, 200, 600, 600});
    // The list is built once and reused; only the canvas's pixels change between frames.
    list.add(q);
    for (auto _ : state) {
        // Flips the lowest bit of one byte, so the contents differ from the previous frame at
        // almost no cost of its own.
        canvas->data()[0] ^= 1;
        canvas->apply();
        r.beginFrame(kW, kH);
        r.execute(list);
        r.present();
    }
}
BENCHMARK_CAPTURE(canvasUpload, gl, eng::RenderChoice::Auto)->Args({222, 436})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(canvasUpload, software, eng::RenderChoice::Software)
    ->Args({222, 436})
    ->Unit(benchmark::kMillisecond);

// The fixed iteration count also sets how many samples the median and the 99th percentile rest on.
BENCHMARK_CAPTURE(frames, gl, eng::RenderChoice::Auto, false)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, gl_finished, eng::RenderChoice::Auto, true)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
// Subtract this from gl_finished to estimate what drawing the quads costs.
BENCHMARK_CAPTURE(frames, gl_finished_clear_only, eng::RenderChoice::Auto, true, true)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frames, software, eng::RenderChoice::Software, false)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
