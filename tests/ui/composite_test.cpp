#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/ui/blend8.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

// The blend as it was written first, with its divisions.
void dividingBlend(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a) {
    unsigned da = p[3];
    if (a == 255 || da == 0) {
        p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = std::uint8_t(a);
        return;
    }
    unsigned ws = a * 255, wd = da * (255 - a);
    unsigned sum = ws + wd;
    p[0] = std::uint8_t((r * ws + p[0] * wd + sum / 2) / sum);
    p[1] = std::uint8_t((g * ws + p[1] * wd + sum / 2) / sum);
    p[2] = std::uint8_t((b * ws + p[2] * wd + sum / 2) / sum);
    p[3] = std::uint8_t((sum + 127) / 255);
}

std::vector<std::uint8_t> pattern(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> px(std::size_t(w * h * 4));
    for (auto& b : px) b = std::uint8_t(rng());
    return px;
}

void put(std::vector<std::uint8_t>& px, int index, Color32 c) {
    std::uint8_t* p = &px[std::size_t(index) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

}  // namespace

// Every pair of alphas, with new and old colours spread over the whole range (the extremes, where a
// rounding slip shows first, included).
TEST(BlendOver, GivesExactlyTheDividingBlend) {
    std::vector<unsigned> colours;
    for (unsigned c = 0; c < 256; c += 15) colours.push_back(c);
    colours.insert(colours.end(), {1, 127, 128, 254, 255});
    int wrong = 0;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned da = 0; da < 256; ++da)
            for (unsigned c : colours)
                for (unsigned old : colours) {
                    std::uint8_t want[4] = {std::uint8_t(old), std::uint8_t(255 - old), 7, std::uint8_t(da)};
                    std::uint8_t got[4] = {want[0], want[1], want[2], want[3]};
                    dividingBlend(want, c, 255 - c, 200, a);
                    ui::BlendOver::apply(got, c, 255 - c, 200, a);
                    if (std::memcmp(want, got, 4) != 0 && ++wrong < 5)
                        ADD_FAILURE() << "a " << a << " da " << da << " colour " << c << " old " << old;
                }
    EXPECT_EQ(wrong, 0);
}

TEST(TextureChanges, SayWhichPixelsChangedSinceAVersion) {
    Texture t(8, 6, pattern(8, 6, 1));
    const std::uint64_t made = t.version();
    EXPECT_TRUE(t.changedSince(made).empty());

    // New pixels over a 3x2 block: only the block counts.
    std::vector<std::uint8_t> px = std::as_const(t).data();
    for (int y = 2; y < 4; ++y)
        for (int x = 4; x < 7; ++x) px[std::size_t(y * 8 + x) * 4 + 1] ^= 0x40;
    ASSERT_TRUE(t.loadRawData(px.data(), px.size()));
    t.apply();
    EXPECT_EQ(t.changedSince(made), (PixelRect{4, 2, 3, 2}));

    t.setPixel32(0, 5, {1, 2, 3, 4});
    t.apply();
    EXPECT_EQ(t.changedSince(made + 1), (PixelRect{0, 5, 1, 1}));
    EXPECT_EQ(t.changedSince(made), (PixelRect{0, 2, 7, 4})) << "both changes, as one rectangle";

    t.applyRect({6, 4, 10, 10});
    EXPECT_EQ(t.changedSince(made + 2), (PixelRect{6, 4, 2, 2})) << "cut to the texture";

    // Writing through data() could have touched anything.
    t.data()[0] ^= 1;
    t.apply();
    EXPECT_EQ(t.changedSince(t.version() - 1), t.bounds());

    // The same pixels again: a new version, nothing to upload.
    px = std::as_const(t).data();
    ASSERT_TRUE(t.loadRawData(px.data(), px.size()));
    t.apply();
    EXPECT_TRUE(t.changedSince(t.version() - 1).empty());

    // Too far back to be remembered: everything.
    for (int i = 0; i < 10; ++i) t.applyRect({0, 0, 1, 1});
    EXPECT_EQ(t.changedSince(made), t.bounds());
}

namespace {

// A masked nail: a solid base, a canvas of the mask's size (copied texel on pixel) and a turned,
// half-transparent pattern over it (filtered), masked by a soft-edged shape.
struct Nail {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    TexturePtr canvas, pattern;
    ui::Panel* panel = nullptr;

    Nail(const std::vector<std::uint8_t>& canvasPixels, const std::vector<std::uint8_t>& patternPixels) {
        constexpr int kW = 40, kH = 30;
        std::vector<std::uint8_t> m(kW * kH * 4, 255);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                float dx = (x - 19.5f) / 20, dy = (y - 14.5f) / 15;
                float d = dx * dx + dy * dy;
                m[std::size_t(y * kW + x) * 4 + 3] = d < 0.8f ? 255
                                                     : d < 1  ? std::uint8_t((1 - d) * 1275)
                                                              : 0;
            }
        auto mask = std::make_shared<Texture>(kW, kH, std::move(m));
        Object& nail = ui::panel(*scene->root, {.name = "Nail", .clipSize = {400, 300}, .clipTexture = mask});
        ui::texture(
            nail, {.name = "Base",
                   .texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{250, 230, 220, 255}),
                   .size = {400, 300}});
        canvas = std::make_shared<Texture>(kW, kH, canvasPixels, "canvas");
        ui::texture(nail, {.name = "Canvas", .texture = canvas, .size = {400, 300}, .depth = 1});
        pattern = std::make_shared<Texture>(16, 16, patternPixels, "pattern");
        Object& p = ui::texture(nail, {.name = "Pattern",
                                       .texture = pattern,
                                       .size = {220, 180},
                                       .depth = 2,
                                       .color = {1, 1, 1, 0.6f}});
        p.setLocalRotation(30);
        scene->frames();
        panel = nail.getComponent<ui::Panel>();
    }
};

}  // namespace

TEST(Composite, NewPaintRecompositesOnlyWhereItLandsAndMatchesAWholeComposite) {
    std::vector<std::uint8_t> px = pattern(40, 30, 3);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = px[i] < 64 ? 0 : px[i];  // some clear texels
    std::vector<std::uint8_t> turned = pattern(16, 16, 7);
    Nail nail(px, turned);
    ASSERT_TRUE(nail.panel->composite());
    const std::uint64_t seen = nail.panel->composite()->version();

    // A stroke: a 5x4 block, and one pixel at the corner of the canvas (where the reads are clamped).
    for (int y = 10; y < 14; ++y)
        for (int x = 12; x < 17; ++x) put(px, y * 40 + x, {32, 192, 64, 255});
    put(px, 0, {255, 0, 0, 128});
    ASSERT_TRUE(nail.canvas->loadRawData(px.data(), px.size()));
    nail.canvas->apply();
    nail.scene->frames();

    {
        Nail whole(px, turned);
        EXPECT_EQ(nail.panel->composite()->data(), whole.panel->composite()->data());
        PixelRect redrawn = nail.panel->composite()->changedSince(seen);
        EXPECT_LT(redrawn.w * redrawn.h, 40 * 30 / 2) << "only around the stroke and the corner";
        EXPECT_EQ(nail.panel->compositeUpdates(), 2);
    }

    // Two texels of the turned, filtered layer: every pixel that samples them is drawn again.
    put(turned, 7 * 16 + 8, {0, 0, 255, 255});
    put(turned, 7 * 16 + 9, {0, 255, 0, 64});
    ASSERT_TRUE(nail.pattern->loadRawData(turned.data(), turned.size()));
    nail.pattern->apply();
    nail.scene->frames();
    {
        Nail whole(px, turned);
        EXPECT_EQ(nail.panel->composite()->data(), whole.panel->composite()->data());
        EXPECT_EQ(nail.panel->compositeUpdates(), 3);
    }

    // Nothing new: no composite at all.
    nail.scene->frames();
    EXPECT_EQ(nail.panel->compositeUpdates(), 3);
}

// Pictures from files are decoded on first use, together on workers, and let go again after the
// renderer took its copy, unless they were changed since.
TEST(LazyPictures, AreDecodedWhenUsedAndReleasedWhileUnchanged) {
    std::atomic<int> decodes = 0;  // counted from the workers
    auto decoder = [&decodes](std::uint8_t fill) {
        return [&decodes, fill]() -> std::optional<std::vector<std::uint8_t>> {
            ++decodes;
            return std::vector<std::uint8_t>(4 * 3 * 4, fill);
        };
    };
    Texture a(4, 3, decoder(10), "a"), b(4, 3, decoder(20), "b"), c(4, 3, decoder(30), "c");
    EXPECT_EQ(a.width(), 4);
    EXPECT_FALSE(a.loaded());
    const Texture* all[] = {&a, &b, &c, &a};
    Texture::loadAll(all);
    EXPECT_EQ(decodes, 3);
    EXPECT_EQ(std::as_const(b).data()[0], 20);

    EXPECT_TRUE(a.releasePixels());
    EXPECT_FALSE(a.loaded());
    EXPECT_EQ(a.pixel32(1, 1).r, 10) << "decoded again";
    EXPECT_EQ(decodes, 4);

    c.setPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_FALSE(c.releasePixels()) << "a changed picture keeps its pixels";
    EXPECT_EQ(c.pixel32(0, 0).r, 1);

    Log::Capture log;
    Texture damaged(
        4, 3, [] { return std::optional<std::vector<std::uint8_t>>(); }, "damaged");
    EXPECT_EQ(damaged.pixel32(2, 2), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(log.contains("Unreadable texture: damaged"));
}
