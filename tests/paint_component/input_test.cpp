#include "fixture.hpp"

using namespace varnique;

namespace {

constexpr paint::Color kBlack{0, 0, 0, 255};
constexpr paint::Color kBlue{0, 0, 255, 255};

// Screen points at pixel centres, so that each lands on the canvas pixel of the same numbers.
eng::Vec2 px(int x, int y) {
    return {x + 0.5f, y + 0.5f};
}

class Touches : public PaintScene {
  protected:
    // Opaque red dabs of the given radius.
    Pigmara& makePainter(int brushSize) {
        Pigmara& p = makeCanvas();
        p.options.useAdditiveColors = false;
        p.brushSize = brushSize;
        return p;
    }
    // A black column at x = 111 splits the canvas into two white regions.
    void splitCanvas() {
        const paint::Color colour = pig_->paintColor;
        pig_->paintColor = kBlack;
        for (int y = 0; y < pig_->texHeight(); ++y) pig_->drawPoint(111, y);
        pig_->paintColor = colour;
    }
};

TEST_F(Touches, AHeldTouchPaintsOnlyOnItsFirstFrameAndHidesTheHints) {
    Pigmara& p = makeCanvas();  // additive: a second dab would darken the first
    eng::Object& hint = world_->create("Hint");
    eng::Object& swipe = world_->create("Swipe");
    p.hintTexture = &hint;
    p.swipeTxt = &swipe;
    down(0, px(50, 60));
    for (int f = 0; f < 3; ++f) {
        frame();
        EXPECT_EQ(at(50, 60), (paint::Color{255, 127, 127, 255})) << "frame " << f;
    }
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_FALSE(swipe.activeSelf());
}

TEST_F(Touches, MovesWithinTheBrushSizeLeaveDabsAndLongerOnesAreJoinedByALine) {
    Pigmara& p = makePainter(10);
    down(0, px(20, 100));
    frame();
    move(0, px(25, 100));
    frame();
    EXPECT_NEAR(p.pixelUVOlds()[0].x, 20.5f, 1e-3);  // no line: the previous point stays to join from
    EXPECT_NEAR(p.pixelUVs()[0].x, 25.5f, 1e-3);
    EXPECT_EQ(at(50, 100), kWhite);

    move(0, px(80, 100));
    frame();
    EXPECT_EQ(p.pixelUVOlds()[0], p.pixelUVs()[0]);
    EXPECT_EQ(at(50, 100), kRed);  // out of reach of both dabs
}

TEST_F(Touches, AFingerThatLeavesTheCanvasIsJoinedToItsLastPointWhenItComesBack) {
    makePainter(4);
    down(0, px(20, 100));
    frame();
    move(0, {20.5f, 600});  // above the screen
    frame();
    move(0, px(200, 100));
    frame();
    EXPECT_EQ(at(110, 100), kRed);
}

TEST_F(Touches, FillModeFillsAtEveryBeganOrMovedHitAndDrawsNoLines) {
    Pigmara& p = makePainter(4);
    p.drawMode = DrawMode::FloodFill;
    splitCanvas();
    down(0, px(50, 200));
    frame();
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(200, 10), kWhite);

    move(0, px(180, 200));
    frame();
    EXPECT_EQ(at(200, 10), kRed);
    EXPECT_EQ(at(111, 200), kBlack);  // a line across would have painted it

    p.paintColor = kBlue;
    move(0, px(50, 300));
    frame();
    EXPECT_EQ(at(10, 10), kBlue);
    EXPECT_EQ(at(200, 10), kRed);
}

TEST_F(Touches, FingerIdsPast19AreIgnoredWhileTheOthersPaint) {
    Pigmara& p = makePainter(4);
    down(20, px(30, 30));
    down(3, px(150, 150));
    frame();
    EXPECT_EQ(at(30, 30), kWhite);
    EXPECT_EQ(at(150, 150), kRed);
    EXPECT_EQ(p.pixelUVs().size(), 20u);
}

TEST_F(Touches, WithTheLockAStrokeStaysInItsRegionAndABeginningOffTheCanvasEndsTheFrame) {
    Pigmara& p = makePainter(8);
    p.options.useLockArea = true;
    p.initializeEverything();  // the lock buffer comes with initialisation
    splitCanvas();
    down(0, px(60, 200));
    frame();
    move(0, px(160, 200));
    frame();
    EXPECT_EQ(at(60, 200), kRed);
    EXPECT_EQ(at(100, 200), kRed);  // the line, inside the region
    EXPECT_EQ(at(111, 200), kBlack);
    EXPECT_EQ(at(130, 200), kWhite);
    EXPECT_EQ(at(160, 200), kWhite);
    up(0, px(160, 200));
    frame();

    down(5, {300, 50});  // right of the screen
    down(6, px(60, 100));
    frame();
    EXPECT_TRUE(p.wentOutside());
    EXPECT_EQ(at(60, 100), kWhite);
}

TEST_F(Touches, TheTextureIsUploadedOnceInAFrameOfPaintAndNotWithoutPaint) {
    Pigmara& p = makePainter(4);
    frame();
    const auto start = p.tex()->version();
    down(0, px(30, 30));
    down(1, px(150, 150));
    frame();
    EXPECT_EQ(p.tex()->version(), start + 1);
    EXPECT_EQ(p.tex()->data(), p.pixels());
    frame();  // both held still
    EXPECT_EQ(p.tex()->version(), start + 1);
    move(0, px(30, 200));
    move(1, px(150, 10));
    frame();
    EXPECT_EQ(p.tex()->version(), start + 2);
}

TEST_F(Touches, TheMousePathBreaksItsStrokeOnAMissAndUndoesWithU) {
    Pigmara& p = makePainter(4);
    p.options.undoEnabled = true;
    p.initializeEverything();
    p.options.enableMouse = true;
    p.options.enableTouch = false;
    auto& input = world_->input();
    input.setMouse(px(20, 100), true);
    frame();
    input.setMouse({20.5f, 600}, true);
    frame();
    input.setMouse(px(200, 100), true);
    frame();
    EXPECT_EQ(at(20, 100), kRed);
    EXPECT_EQ(at(200, 100), kRed);
    EXPECT_EQ(at(110, 100), kWhite);  // the miss started a new chain

    input.setMouse(px(200, 100), false);
    frame();
    input.push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::U});
    frame();
    EXPECT_EQ(at(20, 100), kWhite);
    EXPECT_EQ(at(200, 100), kWhite);
    EXPECT_EQ(p.tex()->data(), p.pixels());
}

TEST_F(Touches, AHeldMouseFillsOnceUntilItMoves) {
    Pigmara& p = makePainter(4);
    p.options.enableMouse = true;
    p.drawMode = DrawMode::FloodFill;
    world_->input().setMouse(px(50, 50), true);
    frame();
    EXPECT_EQ(at(10, 10), kRed);
    p.paintColor = kBlue;
    frame();
    EXPECT_EQ(at(10, 10), kRed);
    world_->input().setMouse(px(51, 50), true);
    frame();
    EXPECT_EQ(at(10, 10), kBlue);
}

}  // namespace

namespace {

TEST_F(Touches, EachToolStampsItsOwnDabAndLine) {
    // One-pixel images: a blue brush and a green pattern.
    const auto blue = std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
    const auto green = std::make_shared<eng::Texture>(1, 1, std::vector<std::uint8_t>{0, 255, 0, 255});
    struct Case {
        DrawMode mode;
        paint::Color color;
    };
    for (const Case c : {Case{DrawMode::Default, kRed}, Case{DrawMode::CustomBrush, kBlue},
                         Case{DrawMode::Pattern, paint::Color{0, 255, 0, 255}}}) {
        SCOPED_TRACE(int(c.mode));
        Pigmara& p = makePainter(2);
        p.customBrushes = {blue};
        p.customPatterns = {green};
        p.initializeEverything();  // decodes the pattern
        p.readCurrentCustomBrush();
        p.drawMode = c.mode;
        down(0, px(40, 40));
        frame();
        move(0, px(40, 80));
        frame();
        EXPECT_EQ(at(40, 40), c.color);
        EXPECT_EQ(at(40, 80), c.color);
        EXPECT_EQ(at(40, 61), c.color);  // the line's stamps, every second point
        up(0, px(40, 80));
        frame();
        world_->destroyNow(p.object());
    }
}

TEST_F(Touches, BadToolsAndSizesPaintNothingOrStayOnTheCanvas) {
    Pigmara& p = makePainter(4);
    p.customPatterns = {nullptr};
    p.initializeEverything();
    EXPECT_EQ(log_.count("Problem: No custom patterns assigned on Canvas"), 1);
    p.selectedBrush = 3;
    p.readCurrentCustomBrush();
    EXPECT_TRUE(log_.contains("Problem: No custom brush 3 assigned on Canvas"));

    const paint::Buffer white = p.pixels();
    for (DrawMode mode : {DrawMode::CustomBrush, DrawMode::Pattern, DrawMode(7)}) {
        p.drawMode = mode;
        down(0, px(40, 40));
        frame();
        move(0, px(40, 200));
        frame();
        up(0, px(40, 200));
        frame();
        EXPECT_EQ(p.pixels(), white) << int(mode);
    }

    p.drawMode = DrawMode::Default;
    for (int size : {-5, 0}) {
        p.brushSize = size;
        down(0, px(221, 435));
        frame();
        up(0, px(221, 435));
        frame();
        EXPECT_EQ(p.pixels(), white) << size;
    }
    p.brushSize = 100000;
    down(0, px(221, 435));
    frame();
    EXPECT_EQ(at(0, 0), kRed);
    EXPECT_EQ(p.pixels().size(), 387168u);
}

TEST_F(Touches, AnEmptyNailTextureGivesAnEmptyCanvasThatIgnoresTouches) {
    Pigmara& p = makePainter(4);
    p.assignNailTexture(std::make_shared<eng::Texture>(0, 0));
    EXPECT_TRUE(log_.contains("The texture in '_MainTex' has no pixels: the canvas is empty"));
    EXPECT_TRUE(p.pixels().empty());
    down(0, px(40, 40));
    frame();
    EXPECT_TRUE(p.pixels().empty());
    EXPECT_EQ(p.getCanvasAsTexture()->width(), 0);
}

}  // namespace

// Strokes composited once: a slow stroke of overlapping dabs and a fast one joined by lines lay the same
// colour; a second stroke over the first deepens it; undo takes back the last stroke only.
TEST_F(Touches, CompositedStrokesLayOneEvenCoatAtAnySpeed) {
    Pigmara& p = makeCanvas([](Pigmara& q, eng::Material&) {
        q.options.compositeStrokesOnce = true;
        q.options.undoEnabled = true;
    });
    p.brushSize = 12;
    // Slow: two pixels a frame down x = 40.
    down(0, px(40, 40));
    frame();
    for (int y = 42; y <= 300; y += 2) {
        move(0, px(40, y));
        frame();
    }
    up(0, px(40, 300));
    frame();
    // Fast: sixty pixels a frame down x = 150.
    down(1, px(150, 40));
    frame();
    for (int y = 100; y <= 300; y += 60) {
        move(1, px(150, y));
        frame();
    }
    up(1, px(150, 280));
    frame();
    const paint::Color coat{255, 127, 127, 255};
    for (int y = 40; y <= 280; ++y) {
        ASSERT_EQ(at(40, y), coat) << "slow stroke at y " << y;
        ASSERT_EQ(at(150, y), coat) << "fast stroke at y " << y;
    }
    ASSERT_EQ(at(40 + 11, 150), coat);  // the edge of the slow stroke too
    ASSERT_EQ(at(100, 150), kWhite);

    down(0, px(40, 150));
    frame();
    up(0, px(40, 150));
    frame();
    EXPECT_EQ(at(40, 150), (paint::Color{255, 63, 63, 255}));
    p.doUndo();
    EXPECT_EQ(at(40, 150), coat);
    EXPECT_EQ(at(150, 150), coat);
}

// Two fingers at once: each stroke keeps the picture as it began, so a stroke that comes back over
// itself stays one even coat even where another finger began a stroke of its own meanwhile; undo then
// walks the two strokes back one at a time.
TEST_F(Touches, EachFingersStrokeStaysOneEvenCoatWhileAnotherPaints) {
    Pigmara& p = makeCanvas([](Pigmara& q, eng::Material&) {
        q.options.compositeStrokesOnce = true;
        q.options.undoEnabled = true;
    });
    p.brushSize = 12;
    const paint::Buffer bare = p.pixels();
    down(0, px(40, 40));
    frame();
    move(0, px(40, 120));
    frame();
    const paint::Buffer firstAlone = p.pixels();
    down(1, px(170, 300));
    frame();
    move(0, px(40, 60));
    move(1, px(170, 360));
    frame();
    move(0, px(40, 200));
    frame();
    up(0, px(40, 200));
    up(1, px(170, 360));
    frame();
    const paint::Color coat{255, 127, 127, 255};
    for (int y = 40; y <= 200; ++y) ASSERT_EQ(at(40, y), coat) << "first finger at y " << y;
    for (int y = 300; y <= 360; ++y) ASSERT_EQ(at(170, y), coat) << "second finger at y " << y;

    EXPECT_EQ(p.undoStepsLeft(), 2);
    p.doUndo();
    // The second stroke's step also holds what the first finger painted after it began.
    EXPECT_EQ(at(170, 330), kWhite);
    EXPECT_EQ(p.pixels(), firstAlone);
    p.doUndo();
    EXPECT_EQ(p.pixels(), bare);
    p.doUndo();
    EXPECT_EQ(p.pixels(), bare);
    EXPECT_EQ(p.undoStepsLeft(), 0);
}

// Undo keeps a bounded number of steps, the oldest forgotten first, each only the rows it changed.
TEST_F(Touches, UndoKeepsTheLastStepsOnly) {
    Pigmara& p = makeCanvas([](Pigmara& q, eng::Material&) { q.options.undoEnabled = true; });
    p.brushSize = 3;
    std::vector<paint::Buffer> pictures{p.pixels()};
    for (int k = 0; k < Pigmara::kUndoSteps + 6; ++k) {
        down(0, px(10 + 6 * k, 20 + 12 * k));
        frame();
        up(0, px(10 + 6 * k, 20 + 12 * k));
        frame();
        pictures.push_back(p.pixels());
    }
    EXPECT_EQ(p.undoStepsLeft(), Pigmara::kUndoSteps);
    for (int k = 0; k < Pigmara::kUndoSteps; ++k) p.doUndo();
    EXPECT_EQ(p.pixels(), pictures[6]);
    p.doUndo();
    EXPECT_EQ(p.pixels(), pictures[6]) << "the oldest steps are gone";
    // A new canvas brings no steps of the last one.
    down(0, px(100, 100));
    frame();
    up(0, px(100, 100));
    frame();
    p.initializeEverything();
    EXPECT_EQ(p.undoStepsLeft(), 0);
}
