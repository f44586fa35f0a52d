// The fixture scene, drawn headless by each renderer and compared with its golden picture in
// tests/golden/. After a deliberate change of the look, rewrite the pictures with
//   VARNIQUE_UPDATE_GOLDENS=1 build/tests/ui/ui_golden_tests
// and look at them before committing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/core/png.hpp"
#include "engine/core/resources.hpp"
#include "engine/fx/emitter.hpp"
#include "tests/ui/ui_fixture.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only when the compiler announces AddressSanitizer, so the calls into the leak checker
// further down are compiled only where its runtime is linked in.
#define VARNIQUE_LSAN 1
#endif

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Size of the window, the scene and the golden pictures alike; a change here means rewriting the
// pictures.
constexpr int kW = 640, kH = 360;

using Painter = Color32 (*)(float u, float v);  // u, v in 0..1 across the picture

// Samples each texel at its centre: with w = 4, u is 0.125, 0.375, 0.625 and 0.875, so symmetric
// shapes stay symmetric. A 1x1 picture is sampled once, at 0.5, 0.5.
TexturePtr paint(int w, int h, Painter p) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel32(x, y, p((x + 0.5f) / w, (y + 0.5f) / h));
    return t;
}

std::uint8_t b(float v) {
    return toByte(v);
}

// The sprites the fixture looks up by atlas name, written as PNGs into a resource folder.
void writeSprite(const fs::path& root, const std::string& name, int size, Painter p) {
    fs::create_directories(root / "UI");
    auto t = paint(size, size, p);
    auto bytes = encodePng(imageFromTexture(*t));
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before the resources can read it.
    std::ofstream(root / "UI" / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The edge radius swings five times round the centre between 0.9 (at angle 0, where the cosine is
// 1) and 0.2 (at 36 degrees, where it is -1), which gives five points. The edge is hard, with no
// half-clear texels.
Color32 star(float u, float v) {
    float x = u * 2 - 1, y = v * 2 - 1;
    float r = std::sqrt(x * x + y * y), a = std::atan2(y, x);
    float edge = 0.55f + 0.35f * std::cos(5 * a);
    return r < edge ? Color32{255, 200, 40, 255} : Color32{0, 0, 0, 0};
}
// Alpha falls with the square of the distance left to the rim: halfway out, a is 0.5 and alpha
// 0.25. The corners lie beyond radius 1 and are held at 0.
Color32 dot(float u, float v) {
    float x = u * 2 - 1, y = v * 2 - 1;
    float a = std::max(0.0f, 1 - std::sqrt(x * x + y * y));
    return {255, 255, 255, b(a * a)};
}
// A rounded nail: straight sides, a round tip, a soft edge one texel wide.
Color32 nailShape(float u, float v) {
    // Scaled to the texels of the 120x180 picture this is painted at, which is what makes the soft
    // edge one texel wide; another size would change its width. Alpha is full up to a distance of
    // 53, half at 53.5 and zero from 54. At y = 30 both formulas give |x|, so the sides run into
    // the tip without a step.
    float x = (u * 2 - 1) * 60, y = (v * 2 - 1) * 90;
    float tip = y < 30 ? std::fabs(x) : std::sqrt(x * x + (y - 30) * (y - 30) * 1.2f);
    return {0, 0, 0, b(std::clamp(54 - tip, 0.0f, 1.0f))};
}
// In texels of a 64x64 picture: the smaller of the distances to the inner edge (20) and the outer
// edge (31) becomes the alpha. At r = 25 it is 5, cut to 1; at r = 20.5 it is 0.5; outside the
// ring it is negative and cut to 0.
Color32 annulus(float u, float v) {
    float x = (u * 2 - 1) * 32, y = (v * 2 - 1) * 32;
    float r = std::sqrt(x * x + y * y);
    return {255, 255, 255, b(std::clamp(std::min(r - 20, 31 - r), 0.0f, 1.0f))};
}
// Diagonal bands: u + v below 2 gives band numbers 0 to 15, and the odd ones are painted. Their
// alpha of 200 lets the paint below show through.
Color32 stripes(float u, float v) {
    return int((u + v) * 8) % 2 ? Color32{255, 255, 255, 200} : Color32{0, 0, 0, 0};
}
Color32 sky(float, float v) {
    return {b(0.55f + 0.3f * v), b(0.75f + 0.2f * v), 255, 255};
}
Color32 white(float, float) {
    return {255, 255, 255, 255};
}

// Owns the resources and the rasterizer, which the world is given only as plain pointers, so they
// must last as long as the scene is drawn.
struct Fixture {
    uitest::Scene s{kW, kH};
    fs::path res;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SdlTextRasterizer> text;

    Fixture() {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which the destructor removes.
        res = fs::temp_directory_path() / ("varnique_golden_" + std::to_string(::getpid()));
        writeSprite(res, "star", 64, star);
        writeSprite(res, "shine_particle", 32, dot);
        resources = std::make_unique<Resources>(res.string());
        s.world.setResources(resources.get());
        std::string fonts = std::string(VARNIQUE_TEST_RES_DIR) + "/Fonts/";
        // Only the regular font is looked for; the bold one is then taken from the same folder.
        if (!fs::exists(fonts + "ComicNeue-Regular.otf")) fonts = "/usr/share/fonts/opentype/comic-neue/";
        text = std::make_unique<SdlTextRasterizer>(fonts + "ComicNeue-Regular.otf",
                                                   fonts + "ComicNeue-Bold.otf");
        s.world.setService<TextRasterizer>(text.get());
        build();
    }
    ~Fixture() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(res, ec);
    }

    void build() {
        Object& ui = *s.root;
        ui::texture(ui,
                    {.name = "Background", .texture = paint(4, 64, sky), .size = {1920, 1080}, .depth = -10});

        // A nail: paint and a pattern, cut to the nail's shape by the clip texture.
        Object& nail = ui::panel(ui, {.name = "Nail",
                                      .position = {-620, 120, 0},
                                      .depth = 1,
                                      .clipSize = {240, 360},
                                      .clipTexture = paint(120, 180, nailShape)});
        // Larger than the clip area (300x400 over 240x360), so the outline seen comes from the
        // clip texture and not from the paint's own edges.
        ui::texture(nail, {.name = "Paint",
                           .texture = paint(1, 1, white),
                           .size = {300, 400},
                           .color = {0.9f, 0.2f, 0.5f, 1}});
        ui::texture(nail,
                    {.name = "Pattern", .texture = paint(32, 32, stripes), .size = {300, 400}, .depth = 1});
        ui::sprite(
            nail, {.name = "Gem", .sprite = "star", .position = {40, 90, 0}, .size = {110, 110}, .depth = 2});

        // A rotated sprite and a label.
        ui::sprite(ui, {.name = "Spin",
                        .sprite = "star",
                        .position = {-250, 250, 0},
                        .size = {220, 220},
                        .rotation = 30,
                        .depth = 2});
        ui::label(ui, {.name = "Title",
                       .text = "Varnique",
                       .position = {150, 380, 0},
                       .fontSize = 110,
                       .color = {0.35f, 0.1f, 0.45f, 1},
                       .depth = 3});

        // A faded panel over a progress ring.
        Object& faded =
            ui::panel(ui, {.name = "Faded", .position = {-250, -200, 0}, .depth = 2, .alpha = 0.5f});
        // The card's own colour is opaque; its fading comes from the panel's alpha alone.
        ui::texture(faded, {.name = "Card",
                            .texture = paint(1, 1, white),
                            .size = {300, 220},
                            .color = {0.2f, 0.6f, 0.3f, 1}});
        Object& ring = ui::texture(ui, {.name = "Ring",
                                        .texture = paint(64, 64, annulus),
                                        .position = {-250, -200, 0},
                                        .size = {180, 180},
                                        .depth = 5,
                                        .color = {0.9f, 0.5f, 0.1f, 1}});
        auto* fill = ring.getComponent<ui::TextureWidget>();
        fill->fill = ui::FillMethod::Radial;
        // 0.6 of a full turn is 216 degrees, uneven enough that a wrong start or direction changes
        // the picture.
        fill->setFillAmount(0.6f);

        // A grid of cells in a clipped scroll view, scrolled part of the way.
        Object& list = ui::panel(ui, {.name = "List",
                                      .position = {420, -60, 0},
                                      .depth = 3,
                                      .clipping = true,
                                      .clipSize = {560, 220}});
        auto* scroll = list.addComponent<ui::ScrollView>();
        Object& grid = s.world.create("Cells", &list);
        grid.setLocalPosition({-200, 0, 0});
        auto* g = grid.addComponent<ui::Grid>();
        // Cells of 150 at a step of 170 leave gaps of 20.
        g->cellWidth = 170;
        for (int i = 0; i < 8; ++i) {
            // Each cell gets its own colour, red rising from 0.3 to 0.86 and blue falling from 1
            // to 0.3, so swapped cells show too.
            Object& cell = ui::texture(grid, {.name = std::to_string(i),
                                              .texture = paint(1, 1, white),
                                              .size = {150, 150},
                                              .color = {0.3f + 0.08f * i, 0.4f, 1.0f - 0.1f * i, 1}});
            cell.addComponent<phys::TouchArea>();
            cell.addComponent<ui::Button>();
        }
        // Lays the cells out once all eight exist, and before the list is scrolled.
        g->reposition();
        scroll->moveBy({-130, 0});

        // Particles over everything.
        Object& shine = s.world.create("Shine", &ui);
        shine.setLocalPosition({300, -300, 0});
        auto* e = shine.addComponent<fx::Emitter>();
        e->textureName = "UI/shine_particle";
        // With a rate of 0, the particles come from the burst alone.
        e->burst = 40;
        e->rate = 0;
        e->lifetime = 3;
        e->speed = {150, 400};
        e->gravity = {0, -200};
        e->startColor = {1, 1, 0.6f, 1};
        e->endColor = {1, 0.6f, 1, 0};
        e->startSize = 60;
        e->endSize = 20;
        e->queue = render::kUiQueue + 10;
        e->startEmitting();
    }
};

// The parameter is the renderer's name; it picks the renderer, is checked against the one opened,
// and names the golden picture.
class Golden : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
#ifdef VARNIQUE_LSAN
        gl_ = std::string(GetParam()) == "gl";
        // Allocations made from here until the matching enable are not reported as leaks, so those
        // of the graphics driver do not fail the test.
        if (gl_) __lsan_disable();
#endif
    }
    void TearDown() override {
#ifdef VARNIQUE_LSAN
        if (gl_) __lsan_enable();
#endif
    }
    // Lets TearDown enable leak checking exactly when SetUp disabled it, since the two calls must
    // be paired.
    bool gl_ = false;
};

TEST_P(Golden, TheFixtureSceneLooksAsItsPicture) {
    PlatformOptions o;
    o.headless = true;
    o.size = {kW, kH};
    o.render = std::string(GetParam()) == "software" ? RenderChoice::Software : RenderChoice::Auto;
    auto platform = SdlPlatform::open(o);
    ASSERT_TRUE(platform);
    // Auto may settle on another renderer than the one asked for; its output must not be compared
    // with this one's picture.
    if (platform->renderer().name() != std::string_view(GetParam()))
        GTEST_SKIP() << "no " << GetParam() << " renderer here";

    // Declared after the platform, so the scene is destroyed while the renderer it points to still
    // exists.
    Fixture f;
    f.s.render->setRenderer(&platform->renderer());
    f.s.render->setClearColor({0, 0, 0, 1});
    // The particles move, so the golden pictures hold for this number of frames only.
    f.s.frames(20);
    // Read before present, because the contents of a back buffer are not dependable once it has
    // been swapped.
    Image got = platform->renderer().capture();
    platform->renderer().present();
    ASSERT_EQ(got.width, kW);
    ASSERT_EQ(got.height, kH);

    fs::path golden =
        fs::path(VARNIQUE_SOURCE_DIR) / "tests/golden" / ("ui_fixture_" + std::string(GetParam()) + ".png");
    auto write = [&](const fs::path& p) {
        auto bytes = encodePng(got);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    // Only a value starting with 1 rewrites the picture. The test then counts as skipped, since
    // nothing was compared.
    if (const char* u = std::getenv("VARNIQUE_UPDATE_GOLDENS"); u && *u == '1') {
        write(golden);
        GTEST_SKIP() << "wrote " << golden;
    }
    auto want = readPngFile(golden.string());
    ASSERT_TRUE(want) << "no golden picture " << golden << "; make it with VARNIQUE_UPDATE_GOLDENS=1";
    ASSERT_EQ(want->width, kW);
    ASSERT_EQ(want->height, kH);
    // Equal size and channels make both buffers equally long, which the loop needs as it indexes
    // the golden data by the length of the drawn one.
    ASSERT_EQ(want->channels, got.channels);

    // Small differences (font hinting, rounding of edges) pass; a moved or missing element does not.
    int off = 0;
    long total = 0;
    for (std::size_t i = 0; i < got.data.size(); ++i) {
        int d = std::abs(int(got.data[i]) - int(want->data[i]));
        total += d;
        if (d > 40) ++off;
    }
    double mean = double(total) / double(got.data.size());
    // The two limits catch different faults. At four channels there are 921600 values, of which
    // 1843 may be far off, so a lost element fails by count. A shift of 2 in every value leaves
    // that count at 0 but fails by its mean.
    bool same = off <= int(got.data.size() / 500) && mean < 1.5;
    // Written to the working directory and only on a mismatch; the golden picture stays untouched.
    if (!same) write(fs::path("ui_fixture_" + std::string(GetParam()) + "_actual.png"));
    EXPECT_TRUE(same) << off << " channels far off, mean difference " << mean
                      << "; the picture drawn is ui_fixture_" << GetParam()
                      << "_actual.png in the build folder";
}

// A renderer added here needs its own golden picture, and its name must be fit for a test name, as
// it becomes the suffix.
INSTANTIATE_TEST_SUITE_P(Renderers, Golden, ::testing::Values("gl", "software"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
