/*
 * Tests how the painting component creates, rebinds, clears, exports and copies its canvas inside
 * a scene. `makeCanvas` takes a callback that sets options ahead of initialisation, and the tests
 * then call the component directly, stepping `frame()` where an effect needs the scene to run.
 * Results are read from the byte buffer, the texture, the material's slots and the captured log.
 * Tests that need several setups destroy one component before making the next.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/png.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/widget.hpp"
#include "fixture.hpp"

using namespace varnique;

namespace {

using Canvas = PaintScene;

// Also used to check that the warning is absent, so it has to follow the component's wording: an
// outdated text would let that check pass without testing anything.
const std::string kBothInputs =
    "You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work..";
// The space at the end belongs to the message; the tests append the quoted option name to it.
const std::string kMaskUnsupported =
    "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling ";

TEST_F(Canvas, WithoutMaskOrNailTheCanvasIsTheDefaultWhiteSheetInTheMaterialSlot) {
    Pigmara& p = makeCanvas();
    EXPECT_EQ(p.texWidth(), 222);
    EXPECT_EQ(p.texHeight(), 436);
    // 222 * 436 pixels of 4 bytes are 387168.
    ASSERT_EQ(p.pixels().size(), 387168u);
    EXPECT_TRUE(std::all_of(p.pixels().begin(), p.pixels().end(), [](auto b) { return b == 255; }));
    ASSERT_TRUE(p.tex());
    EXPECT_EQ(material().texture("_MainTex"), p.tex());
    // No update is asked for here: the texture has to match the buffer as soon as the canvas is
    // created.
    EXPECT_EQ(p.tex()->data(), p.pixels());
    EXPECT_EQ(p.tex()->filter, eng::FilterMode::Point);
    EXPECT_FALSE(p.usingClearingImage());
    EXPECT_EQ(p.pixelUVs().size(), 20u);
    EXPECT_EQ(p.pixelUVOlds().size(), 20u);
    // The scene's defaults (mouse on, touch off) are not both on; creation turns to touch only.
    EXPECT_FALSE(log_.contains(kBothInputs));
    EXPECT_FALSE(p.options.enableMouse);
    EXPECT_TRUE(p.options.enableTouch);
}

TEST_F(Canvas, MouseAndTouchBothOnWarnAtInitialisationAndEndTouchOnly) {
    // The mouse is on by default, so turning touch on gives the pair that draws the warning.
    Pigmara& p = makeCanvas([](Pigmara& p, eng::Material&) { p.options.enableTouch = true; });
    EXPECT_EQ(log_.count(kBothInputs), 1);
    EXPECT_FALSE(p.options.enableMouse);
    EXPECT_TRUE(p.options.enableTouch);
}

TEST_F(Canvas, ItRegistersWithTheManagerWhenItStarts) {
    // The manager is in place before the canvas, so that the component can find it when it starts
    // in the first frame.
    eng::Object& m = world_->create("GameManager");
    m.setTag("GameManager");
    GameManager* manager = m.addComponent<GameManager>();
    Pigmara& p = makeCanvas();
    EXPECT_FALSE(manager->painter());  // not before it starts
    frame();
    EXPECT_EQ(manager->painter(), &p);
}

TEST_F(Canvas, BindingNailsGivesFreshCopiesAndNeverWritesTheNails) {
    Pigmara& p = makeCanvas();
    auto* nailImage = world_->create("NailImage").addComponent<eng::ui::TextureWidget>();
    p.nailTexture = nailImage;

    const eng::TexturePtr first = patterned(5, 7, 1);
    // Taken before the binding; the end of the test compares the nail with it, after the canvas
    // made from that nail has been painted and replaced.
    const auto firstBytes = first->data();
    p.assignNailTexture(first);
    EXPECT_EQ(p.texWidth(), 5);
    EXPECT_EQ(p.texHeight(), 7);
    EXPECT_EQ(p.pixels(), firstBytes);  // decoding a byte b gives b back
    EXPECT_EQ(p.clearPixels(), firstBytes);
    EXPECT_TRUE(p.usingClearingImage());
    EXPECT_NE(p.tex(), first);
    EXPECT_EQ(material().texture("_MainTex"), p.tex());
    EXPECT_EQ(p.tex()->data(), firstBytes);

    // The UI nail shows the canvas from 0.01 s on.
    EXPECT_FALSE(nailImage->texture());
    frame();
    EXPECT_EQ(nailImage->texture(), p.tex());

    // Without blending the dab writes the paint itself, so the pixel is exactly `kRed` and not a
    // mix with the nail's colour.
    p.options.useAdditiveColors = false;
    p.brushSize = 3;
    p.drawCircle(2, 3);
    ASSERT_EQ(at(2, 3), kRed);

    const eng::TexturePtr firstCanvas = p.tex();
    const eng::TexturePtr second = patterned(3, 4, 2);
    const auto secondBytes = second->data();
    p.assignNailTexture(second);
    EXPECT_EQ(p.texWidth(), 3);
    EXPECT_EQ(p.texHeight(), 4);
    EXPECT_EQ(p.pixels(), secondBytes);
    EXPECT_NE(p.tex(), firstCanvas);
    frame();
    EXPECT_EQ(nailImage->texture(), p.tex());
    EXPECT_EQ(first->data(), firstBytes);
    EXPECT_EQ(second->data(), secondBytes);
    // Has to come before the null call below, which is the one that logs this name.
    EXPECT_FALSE(log_.contains("AssignNailTexture"));

    p.assignNailTexture(nullptr);
    EXPECT_TRUE(log_.contains("AssignNailTexture: no nail texture given, the canvas stays as it is"));
    EXPECT_EQ(p.pixels(), secondBytes);
}

TEST_F(Canvas, ResettingBindsTheBlankNailFromTheResources) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto root =
        std::filesystem::temp_directory_path() / ("varnique-pigmara-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "NailShapes");
    // A size unlike the default 222 x 436 shows that the canvas really came from the file.
    const eng::TexturePtr shape = patterned(6, 9, 4);
    const auto png = eng::encodePng({6, 9, 4, shape->data()});
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before it is read.
    std::ofstream(root / "NailShapes" / "NailBlank.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    eng::Resources resources(root.string());
    world_->setResources(&resources);

    Pigmara& p = makeCanvas();
    p.reassignNailTexture();
    EXPECT_EQ(p.texWidth(), 6);
    EXPECT_EQ(p.texHeight(), 9);
    EXPECT_EQ(p.pixels(), shape->data());
    // The world was given a pointer to `resources`, a local that ends with this test, so the world
    // has to go first and not wait for the fixture's teardown.
    world_.reset();
    std::filesystem::remove_all(root);
}

TEST_F(Canvas, ACopiedEngineWorksOnACanvasOfItsOwn) {
    Pigmara& original = makeCanvas();
    original.assignNailTexture(patterned(5, 7, 1));
    Pigmara* copy = world_->instantiate(original.object()).getComponent<Pigmara>();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->tex(), original.tex());
    EXPECT_EQ(copy->pixels(), original.pixels());
    // Only the copy is filled and uploaded. If the two shared a texture, the original's would now
    // show the copy's fill and no longer match its own pixels.
    copy->fillWholeCanvas();
    copy->updateTexture();
    EXPECT_NE(copy->pixels(), original.pixels());
    EXPECT_EQ(original.tex()->data(), original.pixels());
}

TEST_F(Canvas, UndoRestoresThePictureBeforeAClearAndDoesNothingWhenOff) {
    for (bool undo : {true, false}) {
        SCOPED_TRACE(undo);
        Pigmara& p = makeCanvas([&](Pigmara& p, eng::Material&) { p.options.undoEnabled = undo; });
        // With undo off, no second buffer the size of the canvas is kept.
        ASSERT_EQ(p.undoPixels().size(), undo ? p.pixels().size() : 0u);
        p.options.useAdditiveColors = false;
        p.drawCircle(100, 100);
        // A snapshot from before the clear, which overwrites the component's own buffer.
        const paint::Buffer painted = p.pixels();

        p.clearImage();
        EXPECT_EQ(at(100, 100), kWhite);
        p.doUndo();
        // The comparison should come out equal to `undo` itself: the picture returns when undo is
        // on, and the canvas stays cleared when it is off.
        EXPECT_EQ(p.pixels() == painted, undo);
        EXPECT_EQ(p.tex()->data(), p.pixels());
        // A repeated undo has to leave the result unchanged in both rounds.
        p.doUndo();
        EXPECT_EQ(p.pixels() == painted, undo);
        world_->destroyNow(p.object());
    }
}

TEST_F(Canvas, ExportCopiesTheCanvasAtItsSizeOrScaledDown) {
    Pigmara& p = makeCanvas();
    p.options.useAdditiveColors = false;
    p.drawCircle(20, 30);
    eng::TexturePtr copy = p.getCanvasAsTexture();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 222);
    EXPECT_EQ(copy->height(), 436);
    EXPECT_EQ(copy->data(), p.pixels());
    EXPECT_NE(copy, p.tex());

    // A scaler of 2 halves each side; each exported pixel takes the canvas pixel it covers.
    p.options.resolutionScaler = 2;
    copy = p.getCanvasAsTexture();
    EXPECT_EQ(copy->width(), 111);
    EXPECT_EQ(copy->height(), 218);
    // With a scaler of 2, exported (10, 15) stands for canvas (20, 30), the centre of the dab, and
    // (100, 200) for (200, 400), well away from it.
    EXPECT_EQ(copy->pixel32(10, 15), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(copy->pixel32(100, 200), (eng::Color32{255, 255, 255, 255}));

    // Zero cannot divide the sides, so the export falls back to the full size and says so in the
    // log.
    p.options.resolutionScaler = 0;
    copy = p.getCanvasAsTexture();
    EXPECT_EQ(copy->width(), 222);
    EXPECT_TRUE(
        log_.contains("resolutionScaler 0.000000 gives no usable size: exporting at the canvas size"));
}

TEST_F(Canvas, AMaskImageSetsTheCanvasSizeUnlessItIsMissingOrTheMaterialCannotUseIt) {
    // Its size differs from the default, so the checks below show which of the two the canvas
    // took.
    const eng::TexturePtr mask = patterned(10, 12, 3);

    makeCanvas([&](Pigmara& p, eng::Material&) {
        p.options.useMaskImage = true;
        p.maskTex = mask;
    });
    EXPECT_EQ(pig_->texWidth(), 10);
    EXPECT_EQ(pig_->texHeight(), 12);
    EXPECT_EQ(material().texture("_MaskTex"), mask);
    EXPECT_EQ(pig_->maskPixels(), mask->data());
    EXPECT_TRUE(pig_->options.useMaskImage);
    world_->destroyNow(pig_->object());

    makeCanvas([&](Pigmara& p, eng::Material&) { p.options.useMaskImage = true; });
    EXPECT_TRUE(log_.contains("maskImage is not assigned. Setting 'useMaskImage' to false"));
    EXPECT_FALSE(pig_->options.useMaskImage);
    EXPECT_EQ(pig_->texWidth(), 222);  // the default size stands in
    world_->destroyNow(pig_->object());

    // The next check compares the complete list of warnings, so those from the earlier setups have
    // to be gone.
    log_.clear();
    makeCanvas(
        [&](Pigmara& p, eng::Material&) {
            p.options.useMaskImage = true;
            p.options.useMaskLayerOnly = true;
            p.maskTex = mask;
        },
        "CanvasDefaultOpaque");
    EXPECT_EQ(log_.texts(eng::LogLevel::Warning),
              (std::vector<std::string>{kMaskUnsupported + "'useMaskImage'",
                                        kMaskUnsupported + "'useMaskLayerOnly'"}));
    EXPECT_FALSE(pig_->options.useMaskImage);
    EXPECT_FALSE(pig_->options.useMaskLayerOnly);
    EXPECT_FALSE(pig_->maskTex);
    // The rejected mask has no say in the size either: the canvas is 222 wide, not 10.
    EXPECT_EQ(pig_->texWidth(), 222);
    EXPECT_TRUE(pig_->maskPixels().empty());
}

TEST_F(Canvas, ConfigurationProblemsAreLoggedAndInitialisationGoesOn) {
    // Two separate problems at once: no mesh is created for the object, and the target slot is one
    // the shader does not have.
    makeCanvas([](Pigmara& p, eng::Material&) {
        p.options.createCanvasMesh = false;
        p.options.targetTexture = "_PaintTex";
    });
    // Compares the whole list in order, so an additional error or a changed sequence fails as
    // well.
    EXPECT_EQ(log_.texts(eng::LogLevel::Error),
              (std::vector<std::string>{"MeshCollider is missing, won't be able to raycast to canvas object",
                                        "Fatal error: Current shader doesn't have a property: '_PaintTex'"}));
    EXPECT_TRUE(log_.contains(
        "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh "
        "borders wrapping"));
    EXPECT_TRUE(log_.contains("Mesh or MeshFilter is missing, won't be able to see the canvas object"));
    // Despite the text of the second error, the canvas is still allocated at its default size and
    // filled with white.
    EXPECT_EQ(pig_->pixels().size(), 387168u);
    EXPECT_EQ(pig_->pixels()[0], 255);
}

TEST_F(Canvas, TheQuadStopsShortOfTheRightEdgeByTheScaledAdjustmentAtEveryBinding) {
    screen(640, 960);  // twice the reference height: the adjustment doubles, once
    makeCanvas([](Pigmara& p, eng::Material&) { p.options.canvasSizeAdjust = {-32, 0}; });
    // Each pass checks first and then binds another nail, so the checks see the state after
    // creation and after one and two bindings. Scaling again at a binding would turn -64 into
    // -128.
    for (int binding = 0; binding < 3; ++binding) {
        SCOPED_TRACE(binding);
        EXPECT_EQ(pig_->options.canvasSizeAdjust, (eng::Vec2{-64, 0}));
        // A new binding must not leave a second collider on the object.
        ASSERT_EQ(pig_->object().getComponents<eng::phys::MeshCollider>().size(), 1u);
        const auto& c = pig_->object().getComponent<eng::phys::MeshCollider>()->corners;
        EXPECT_EQ(camera_->worldToScreen(c[0]), (eng::Vec2{0, 0}));
        // The right edge is at 640 - 64 = 576, and the height is not adjusted. Corners 0 and 2 are
        // opposite, so they fix the whole rectangle.
        EXPECT_EQ(camera_->worldToScreen(c[2]), (eng::Vec2{576, 960}));
        // The quad lies 0.1 beyond the near plane, so the camera does not clip it.
        EXPECT_FLOAT_EQ(c[0].z, camera_->object().worldPosition().z + camera_->nearClip + 0.1f);
        EXPECT_TRUE(pig_->object().getComponent<eng::MeshFilter>()->hasMesh);
        pig_->assignNailTexture(patterned(4, 4, binding));
    }
}

}  // namespace
