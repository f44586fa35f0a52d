#include <gtest/gtest.h>

#include "engine/ui/widget.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace uitest;

namespace {

// Counts what reaches it and keeps a copy of the last list drawn.
struct CountingRenderer : Renderer {
    int executes = 0, presents = 0;
    std::vector<Vec2> lastVertices;  // positions
    std::vector<std::uint64_t> lastVersions;
    void beginFrame(int, int) override {}
    void execute(const DrawList& l) override {
        ++executes;
        lastVertices.clear();
        for (const Vertex& v : l.vertices()) lastVertices.push_back(v.position);
        lastVersions.clear();
        for (const DrawCommand& c : l.commands())
            lastVersions.push_back(c.texture ? c.texture->version() : 0);
    }
    Image capture() override { return {}; }
    void present() override { ++presents; }
    std::string_view name() const override { return "counting"; }
    ScreenSize outputSize() const override { return {1280, 720}; }
};

struct RedrawScene : Scene {
    CountingRenderer renderer;
    Object* pad;
    TexturePtr picture = std::make_shared<Texture>(4, 4, "picture");
    explicit RedrawScene(ui::Redraw mode) {
        render->setRenderer(&renderer);
        render->setRedraw(mode);
        pad = &world.create("Pad", root);
        auto* w = pad->addComponent<ui::TextureWidget>();
        w->setTexture(picture);
        w->size = {100, 100};
    }
    // A frame as the window runs it: drawn or not, then shown when something was drawn.
    void windowFrame() {
        frames();
        if (render->needsPresent()) {
            renderer.present();
            render->presented();
        }
    }
};

}  // namespace

TEST(Redraw, AWindowDrawsOnlyFramesWhosePictureChanged) {
    RedrawScene s(ui::Redraw::WhenChanged);
    s.windowFrame();
    s.windowFrame();
    s.windowFrame();
    EXPECT_EQ(s.renderer.executes, 1) << "a still screen is drawn once";
    EXPECT_EQ(s.renderer.presents, 1);

    struct Change {
        const char* what;
        std::function<void(RedrawScene&)> make;
    };
    const Change changes[] = {
        {"a move",
         [](RedrawScene& r) {
             r.pad->setLocalPosition({5, 0, 0});
         }},
        {"new pixels", [](RedrawScene& r) { r.picture->apply(); }},
        {"another texture",
         [](RedrawScene& r) {
             r.pad->getComponent<ui::TextureWidget>()->setTexture(std::make_shared<Texture>(4, 4, "other"));
         }},
        {"a lost window picture", [](RedrawScene& r) { r.render->invalidate(); }},
        {"switched off", [](RedrawScene& r) { r.pad->setActive(false); }},
    };
    for (const Change& c : changes) {
        int before = s.renderer.executes;
        c.make(s);
        s.windowFrame();
        EXPECT_EQ(s.renderer.executes, before + 1) << c.what;
        s.windowFrame();
        EXPECT_EQ(s.renderer.executes, before + 1) << c.what << ", then still";
    }
}

TEST(Redraw, EveryFrameDrawsEveryFrame) {
    RedrawScene s(ui::Redraw::EveryFrame);
    s.windowFrame();
    s.windowFrame();
    s.windowFrame();
    EXPECT_EQ(s.renderer.executes, 3);
}

TEST(Redraw, HeadlessDrawsOnlyForACaptureAndThenTheFrameAsItWasFilled) {
    RedrawScene s(ui::Redraw::OnRequest);
    s.frames(5);
    EXPECT_EQ(s.renderer.executes, 0);
    EXPECT_FALSE(s.render->needsPresent());

    // A capture at the end of the frame draws that frame's list, once.
    s.render->ensureDrawn(s.world);
    s.render->ensureDrawn(s.world);
    EXPECT_EQ(s.renderer.executes, 1);
    ASSERT_EQ(s.renderer.lastVertices.size(), s.render->drawList().vertices().size());
    for (std::size_t i = 0; i < s.renderer.lastVertices.size(); ++i)
        EXPECT_EQ(s.renderer.lastVertices[i], s.render->drawList().vertices()[i].position);

    // Pixels changed after the frame was filled: the capture draws the scene as it is now, with them.
    s.frames();
    s.picture->apply();
    s.render->ensureDrawn(s.world);
    EXPECT_EQ(s.renderer.executes, 2);
    ASSERT_EQ(s.renderer.lastVersions.size(), 1u);
    EXPECT_EQ(s.renderer.lastVersions[0], s.picture->version());

    // A texture of the filled frame is gone: the scene is filled again rather than drawn from it.
    s.frames();
    s.pad->getComponent<ui::TextureWidget>()->setTexture(nullptr);
    s.picture.reset();
    s.render->ensureDrawn(s.world);
    EXPECT_EQ(s.renderer.executes, 3);
    EXPECT_TRUE(s.renderer.lastVertices.empty());
}

// Decoding is the renderer's to ask for: a picture it already holds is not decoded again for
// every frame that shows it.
TEST(Redraw, DrawingLeavesPicturesUndecodedForTheRendererToAsk) {
    RedrawScene s(ui::Redraw::EveryFrame);
    auto lazy = std::make_shared<Texture>(
        4, 4, Texture::Decoder([] { return std::optional(std::vector<std::uint8_t>(64, 255)); }), "lazy");
    s.pad->getComponent<ui::TextureWidget>()->setTexture(lazy);
    s.windowFrame();
    s.windowFrame();
    EXPECT_EQ(s.renderer.executes, 2);
    EXPECT_FALSE(lazy->loaded());
}
