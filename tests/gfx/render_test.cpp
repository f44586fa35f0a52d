#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/frame_diff.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VARNIQUE_LSAN 1
#endif

namespace {

constexpr int kW = 64, kH = 48;

eng::Color32 at(const eng::Image& img, int x, int y) {
    const auto* p = img.data.data() + (std::size_t(y) * img.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(eng::Color32 got, eng::Color32 want, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
               << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

eng::Quad quad(const eng::Texture* t, eng::Rect r, eng::Color tint = {}, const eng::Rect* clip = nullptr) {
    eng::Quad q;
    q.texture = t;
    q.corners = eng::Quad::cornersOf(r);
    q.tint = tint;
    q.clip = clip;
    return q;
}

const eng::Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kWhite{255, 255, 255, 255};

// Every case runs on the headless GL renderer and on the software one.
class Render : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
#ifdef VARNIQUE_LSAN
        // Mesa's GL driver keeps allocations of its own until the process ends; the same
        // drawing code is leak-checked through the software renderer.
        gl_ = std::string(GetParam()) == "gl";
        if (gl_) __lsan_disable();
#endif
        eng::PlatformOptions o;
        o.headless = true;
        o.size = {kW, kH};
        o.render =
            std::string(GetParam()) == "software" ? eng::RenderChoice::Software : eng::RenderChoice::Auto;
        platform_ = eng::SdlPlatform::open(o);
        ASSERT_TRUE(platform_);
        ASSERT_EQ(platform_->renderer().name(), GetParam());
        ASSERT_EQ(platform_->screenSize(), (eng::ScreenSize{kW, kH}));
    }
    eng::Image draw(const eng::DrawList& list, eng::ScreenSize frame = {kW, kH}) {
        auto& r = platform_->renderer();
        r.beginFrame(frame.width, frame.height);
        r.execute(list);
        eng::Image img = r.capture();
        r.present();
        EXPECT_EQ(img.width, kW);
        EXPECT_EQ(img.height, kH);
        return img;
    }

    void TearDown() override {
        platform_.reset();
#ifdef VARNIQUE_LSAN
        if (gl_) __lsan_enable();
#endif
    }

    std::unique_ptr<eng::SdlPlatform> platform_;
    eng::DrawList list_;
    bool gl_ = false;
};

TEST_P(Render, SolidQuadsOnTheClearColour) {
    list_.setClearColor({0, 0, 1, 1});
    list_.add(quad(nullptr, {8, 4, 16, 12}, {1, 0, 0, 1}));
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 10, 6), kRed));
    EXPECT_TRUE(near(at(img, 23, 15), kRed));
    EXPECT_TRUE(near(at(img, 7, 6), kBlue));
    EXPECT_TRUE(near(at(img, 10, 16), kBlue));  // above the quad: y grows upwards
    EXPECT_TRUE(near(at(img, 40, 40), kBlue));
}

TEST_P(Render, TextureRowZeroIsTheBottomOfThePicture) {
    eng::Texture t(2, 2);
    t.filter = eng::FilterMode::Point;
    t.setPixel32(0, 0, kRed);
    t.setPixel32(1, 0, kRed);
    t.setPixel32(0, 1, kGreen);
    t.setPixel32(1, 1, kBlue);
    list_.add(quad(&t, {0, 0, kW, kH}));
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 5, 3), kRed));  // bottom of the screen: the bottom row
    EXPECT_TRUE(near(at(img, kW - 5, 3), kRed));
    EXPECT_TRUE(near(at(img, 5, kH - 3), kGreen));      // top left
    EXPECT_TRUE(near(at(img, kW - 5, kH - 3), kBlue));  // top right
}

TEST_P(Render, TextureCoordinatesPickPartOfATexture) {
    eng::Texture t(4, 1);
    t.filter = eng::FilterMode::Point;
    for (int x = 0; x < 4; ++x) t.setPixel32(x, 0, x < 2 ? kRed : kGreen);
    eng::Quad q = quad(&t, {0, 0, kW, kH});
    q.uv = {{{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}}};
    list_.add(q);
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 2, 20), kGreen));
    EXPECT_TRUE(near(at(img, kW - 2, 20), kGreen));
}

TEST_P(Render, ClipRectangleCutsAndAnEmptyOneHidesAll) {
    eng::Rect clip{10, 20, 8, 6}, empty{0, 0, 0, 0}, offScreen{-50, -50, 20, 20};
    list_.add(quad(nullptr, {0, 0, kW, kH}, {1, 1, 1, 1}, &clip));
    list_.add(quad(nullptr, {0, 0, kW, kH}, {1, 0, 0, 1}, &empty));
    list_.add(quad(nullptr, {0, 0, kW, kH}, {1, 0, 0, 1}, &offScreen));
    list_.add(quad(nullptr, {40, 0, 10, 10}, {0, 1, 0, 1}));  // after the clipped ones: clipping is off again
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 10, 20), kWhite));
    EXPECT_TRUE(near(at(img, 17, 25), kWhite));
    for (auto [x, y] : {std::pair{9, 22}, {18, 22}, {12, 19}, {12, 26}, {1, 1}, {60, 45}})
        EXPECT_TRUE(near(at(img, x, y), kBlack)) << x << ", " << y;
    EXPECT_TRUE(near(at(img, 45, 5), kGreen));
}

TEST_P(Render, BlendsByTintAndTextureAlpha) {
    list_.setClearColor({1, 0, 0, 1});
    eng::Texture half(1, 1);
    half.setPixel32(0, 0, {0, 0, 255, 128});
    list_.add(quad(nullptr, {0, 0, 20, 20}, {1, 1, 1, 0.5f}));
    list_.add(quad(&half, {30, 0, 20, 20}));
    list_.add(quad(&half, {30, 25, 20, 20}, {1, 1, 1, 0.5f}));  // tint alpha and texture alpha multiply
    // An opaque picture is copied outright, but under a see-through tint it must still blend.
    eng::Texture blue(2, 2, std::vector<std::uint8_t>(16, 255));
    for (int i = 0; i < 4; ++i) blue.setPixel32(i % 2, i / 2, kBlue);
    list_.add(quad(&blue, {55, 0, 9, 20}, {1, 1, 1, 0.5f}));
    list_.add(quad(&blue, {55, 25, 9, 20}));
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 10, 10), {255, 127, 127, 255}, 4));
    EXPECT_TRUE(near(at(img, 40, 10), {127, 0, 128, 255}, 4));
    EXPECT_TRUE(near(at(img, 40, 35), {191, 0, 64, 255}, 5));
    EXPECT_TRUE(near(at(img, 60, 10), {128, 0, 127, 255}, 4));
    EXPECT_TRUE(near(at(img, 60, 35), kBlue));
}

TEST_P(Render, FilteredEdgesFadeToTheirOwnColourNotBlack) {
    list_.setClearColor({1, 1, 1, 1});
    eng::Texture edge(2, 1);  // red beside clear, stored as black like the art's clear pixels
    edge.setPixel32(0, 0, kRed);
    list_.add(quad(&edge, {0, 0, kW, kH}));
    auto img = draw(list_);
    // Half way across, half covered by red: pink (255, 128, 128), not a dark (191, 128, 128).
    EXPECT_TRUE(near(at(img, kW / 2, 20), {255, 128, 128, 255}, 8));
    EXPECT_TRUE(near(at(img, 2, 20), kRed, 8));
    EXPECT_EQ(edge.pixel32(1, 0), (eng::Color32{0, 0, 0, 0}));  // the picture itself is left alone
}

TEST_P(Render, RotatedQuadAndMesh) {
    // A 40x4 bar turned by 90 degrees about the screen's centre stands upright.
    eng::Quad bar;
    bar.corners = eng::Quad::cornersOf({-20, -2, 40, 4}, eng::Affine2::trs({32, 24}, 90, {1, 1}));
    list_.add(bar);
    std::vector<eng::Vertex> tri{{{2, 2}, kGreen, {}}, {{14, 2}, kGreen, {}}, {{2, 14}, kGreen, {}}};
    std::vector<std::uint32_t> idx{0, 1, 2};
    list_.addMesh(nullptr, tri, idx);
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 32, 40), kWhite));
    EXPECT_TRUE(near(at(img, 32, 8), kWhite));
    EXPECT_TRUE(near(at(img, 45, 24), kBlack));
    EXPECT_TRUE(near(at(img, 4, 4), kGreen));
    EXPECT_TRUE(near(at(img, 12, 12), kBlack));  // beyond the triangle's long side
}

TEST_P(Render, ReuploadsChangedTexturesAndForgetsDestroyedOnes) {
    auto t = std::make_unique<eng::Texture>(1, 1);
    t->setPixel32(0, 0, kRed);
    list_.add(quad(t.get(), {0, 0, kW, kH}));
    EXPECT_TRUE(near(at(draw(list_), 5, 5), kRed));
    t->setPixel32(0, 0, kGreen);
    EXPECT_TRUE(near(at(draw(list_), 5, 5), kRed));  // not applied yet: the GPU copy stands
    t->apply();
    EXPECT_TRUE(near(at(draw(list_), 5, 5), kGreen));
    EXPECT_EQ(platform_->renderer().cachedTextures(), 1u);
    t.reset();
    EXPECT_EQ(platform_->renderer().cachedTextures(), 0u);
}

TEST_P(Render, AFrameOfAnotherSizeIsStretchedOverTheOutput) {
    list_.add(quad(nullptr, {0, 0, 16, 12}, {1, 1, 1, 1}));
    auto img = draw(list_, {32, 24});
    EXPECT_TRUE(near(at(img, 30, 22), kWhite));
    EXPECT_TRUE(near(at(img, 34, 26), kBlack));
}

TEST_P(Render, BrokenTexturesDrawNothing) {
    eng::Texture empty(0, 0);
    eng::Texture shortData(4, 4);
    shortData.data().resize(7);
    list_.add(quad(&empty, {0, 0, kW, kH}));
    list_.add(quad(&shortData, {0, 0, kW, kH}));
    list_.add(quad(nullptr, {0, 0, 4, 4}, {0, 1, 0, 1}));
    eng::Log::Capture log;
    draw(list_);
    auto img = draw(list_);
    EXPECT_TRUE(near(at(img, 30, 30), kBlack));
    EXPECT_TRUE(near(at(img, 1, 1), kGreen));
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);  // once for each, not every frame
    shortData.data().assign(64, 255);
    shortData.apply();  // mended: drawn from now on
    EXPECT_TRUE(near(at(draw(list_), 30, 30), kWhite));
    EXPECT_EQ(platform_->renderer().cachedTextures(), 2u);
}

// Only the changed rectangle goes up again, and the picture is what a fresh upload of the same
// pixels gives: scaled and filtered, with transparent texels whose colour is bled from neighbours.
TEST_P(Render, APartialUploadDrawsAsAFreshUploadOfTheSamePixels) {
    auto pixels = [](bool painted) {
        std::vector<std::uint8_t> p(16 * 12 * 4, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                std::uint8_t* q = &p[std::size_t(y * 16 + x) * 4];
                bool shape = (x - 8) * (x - 8) + (y - 6) * (y - 6) < 30;
                bool stroke = painted && x >= 5 && x < 9 && y >= 2 && y < 5;
                q[0] = stroke ? 20 : std::uint8_t(x * 15), q[1] = stroke ? 200 : std::uint8_t(y * 20),
                q[2] = 90;
                q[3] = stroke ? 255 : shape ? 255 : 0;
            }
        return p;
    };
    auto& r = platform_->renderer();
    eng::Texture t(16, 12, pixels(false));
    list_.add(quad(&t, {3, 2, 50, 41}));
    draw(list_);
    std::uint64_t before = r.uploadedPixels();
    std::vector<std::uint8_t> painted = pixels(true);
    ASSERT_TRUE(t.loadRawData(painted.data(), painted.size()));
    t.apply();
    eng::Image partial = draw(list_);
    // The 4x3 stroke and the ring of neighbours whose bled colour it changes.
    EXPECT_EQ(r.uploadedPixels() - before, 6u * 5u);

    eng::Texture fresh(16, 12, pixels(true));
    eng::DrawList again;
    again.add(quad(&fresh, {3, 2, 50, 41}));
    eng::Image whole = draw(again);
    EXPECT_EQ(partial.data, whole.data);
}

// A frame drawn only where it differs from the one before, over that one's kept picture, is the
// frame drawn whole, to the byte: moves, growth, a quad put in or taken out under others, a picture
// changed, clips, rotation, and a frame stretched over an output of another size; a picture's
// clear edges are left out of the areas.
TEST_P(Render, AFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
    auto& r = platform_->renderer();
    r.warmUp();
    // The software renderer draws a clipped triangle unlike the whole one: it draws whole frames.
    if (r.name() == "software") {
        EXPECT_FALSE(r.keepsFrames());
        return;
    }
    ASSERT_TRUE(r.keepsFrames());
    // A decoded picture with clear edges (its frames are drawn only where its visible texels lie)
    // and a written one.
    std::vector<std::uint8_t> pixels(16 * 12 * 4);
    eng::Texture other(16, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool clear = x < 3 || x > 12 || y < 2;
            const std::uint8_t texel[4] = {std::uint8_t(x * 15), std::uint8_t(y * 20), 90,
                                           std::uint8_t(clear ? 0 : 200)};
            std::copy(texel, texel + 4, pixels.begin() + (y * 16 + x) * 4);
            other.setPixel32(x, y, {90, std::uint8_t(x * 15), std::uint8_t(y * 20), 255});
        }
    eng::Texture picture(16, 12, eng::Texture::Decoder([&] { return std::optional(pixels); }));
    other.apply();
    const eng::Rect clip{10, 6, 30, 20};
    struct Frame {
        eng::Rect a{4, 4, 20, 15}, b{30, 20, 24, 18};
        float turn = 0;
        bool inserted = false, clipped = false;
        eng::Color tint{1, 1, 1, 1};
    };
    struct Case {
        const char* what;
        Frame before, after;
        eng::ScreenSize frame{kW, kH};
        std::function<void()> between = {};
    };
    const Case cases[] = {
        {"a quad moves", {}, {.a = {5.5f, 3.25f, 20, 15}}},
        {"a quad grows", {}, {.b = {28.6f, 18.2f, 27.3f, 21.1f}}},
        {"a quad is put in under another", {}, {.inserted = true}},
        {"a quad is taken out", {.inserted = true}, {}},
        {"a quad turns", {}, {.turn = 0.3f}},
        {"a turned quad moves", {.turn = 0.3f}, {.a = {6.5f, 4.75f, 20, 15}, .turn = 0.35f}},
        {"a clipped quad moves", {.clipped = true}, {.a = {12, 9, 20, 15}, .clipped = true}},
        {"a tint fades", {}, {.tint = {1, 1, 1, 0.5f}}},
        {"a picture changes",
         {},
         {},
         {kW, kH},
         [&] {
             picture.setPixel32(7, 5, {255, 255, 0, 255});
             picture.apply();
         }},
        {"a stretched frame", {}, {.a = {5.5f, 3.25f, 20, 15}}, {kW / 2 + 3, kH / 2 + 1}},
    };
    auto fill = [&](eng::DrawList& l, const Frame& f) {
        l.clear();
        l.setClearColor({0.2f, 0.3f, 0.4f, 1});
        l.add(quad(&other, {0, 0, float(kW), float(kH) / 2}));
        if (f.inserted) l.add(quad(nullptr, {20, 10, 12, 30}, {0, 1, 0, 0.7f}));
        eng::Quad q = quad(&picture, f.a, f.tint, f.clipped ? &clip : nullptr);
        q.corners = eng::Quad::cornersOf(f.a, eng::Affine2::trs({0, 0}, f.turn * 40, {1, 1}));
        l.add(q);
        l.add(quad(nullptr, f.b, {1, 0, 0, 0.6f}));
    };
    auto stamps = [](const eng::DrawList& l) {
        std::vector<eng::TextureStamp> out;
        for (const eng::DrawCommand& c : l.commands()) out.push_back(eng::stampOf(c.texture));
        return out;
    };
    for (const Case& c : cases) {
        eng::DrawList before, after;
        fill(before, c.before);
        draw(before, c.frame);
        const std::vector<eng::TextureStamp> beforeStamps = stamps(before);
        if (c.between) c.between();
        fill(after, c.after);
        eng::FrameDiff diff;
        diff.compare(before, beforeStamps, after, stamps(after),
                     {0, 0, float(c.frame.width), float(c.frame.height)}, 1.0f);
        ASSERT_FALSE(diff.whole()) << c.what;
        EXPECT_FALSE(diff.areas().empty()) << c.what;
        r.beginFrame(c.frame.width, c.frame.height);
        r.limitTo(diff.areas());
        r.execute(after);
        eng::Image partial = r.capture();
        r.present();
        eng::Image whole = draw(after, c.frame);
        EXPECT_EQ(partial.data, whole.data) << c.what;
    }
}

// A decoded picture is let go once uploaded and not decoded again while the GPU copy stands; a
// copy no frame has drawn for a while is dropped, and the picture comes back the same when drawn.
TEST_P(Render, HeldPicturesStayReleasedAndUndrawnCopiesAreDropped) {
    int decodes = 0;
    eng::Texture picture(1, 1, eng::Texture::Decoder([&] {
                             ++decodes;
                             return std::optional(std::vector<std::uint8_t>{255, 0, 0, 255});
                         }),
                         "picture");
    eng::DrawList withPicture;
    withPicture.add(quad(&picture, {0, 0, kW, kH}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(at(draw(withPicture), 5, 5), kRed));
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(picture.loaded());
    auto& r = platform_->renderer();
    list_.add(quad(nullptr, {0, 0, 4, 4}, {0, 1, 0, 1}));
    for (int i = 0; i < 200 && r.cachedTextures() > 0; ++i) draw(list_);
    EXPECT_EQ(r.cachedTextures(), 0u);
    EXPECT_TRUE(near(at(draw(withPicture), 5, 5), kRed));
    EXPECT_EQ(decodes, 2);
}

INSTANTIATE_TEST_SUITE_P(Headless, Render, ::testing::Values("gl", "software"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

namespace {

// Without a usable EGL the offscreen GL renderer cannot be made: the headless screen must
// still come up, on the software renderer, saying so in one line.
TEST(HeadlessFallback, NoGlGivesTheSoftwareRendererWithOneWarning) {
    ::setenv("SDL_VIDEO_EGL_DRIVER", "/no/such/libEGL.so.1", 1);
    eng::Log::Capture log;
    eng::PlatformOptions o;
    o.headless = true;
    o.size = {kW, kH};
    auto platform = eng::SdlPlatform::open(o);
    ::unsetenv("SDL_VIDEO_EGL_DRIVER");
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->renderer().name(), "software");
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.contains("using the software renderer"));
    EXPECT_EQ(log.texts(eng::LogLevel::Info).size(), 1u);  // which renderer is in use
    eng::DrawList list;
    list.setClearColor({0, 1, 0, 1});
    platform->renderer().beginFrame(kW, kH);
    platform->renderer().execute(list);
    EXPECT_TRUE(near(at(platform->renderer().capture(), 3, 3), kGreen));
}

}  // namespace
