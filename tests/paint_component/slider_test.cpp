/*
 * Tests the brush size slider by dragging a finger along its track and reading both the engine's
 * brush size and the marker's height. The slider needs its painter and marker assigned before its
 * object is switched on, and one frame to start, before a drag means anything.
 */
#include "engine/physics/touch_area.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/widget.hpp"
#include "fixture.hpp"
#include "game/paint/adjust_brush_size.hpp"

using namespace varnique;

namespace {

// A track 128 pixels high from y = 100, a marker beside it, and the engine's default limits 1 and 64.
class Slider : public PaintScene {
  protected:
    void SetUp() override {
        PaintScene::SetUp();
        world_->addSystem(std::make_unique<eng::ui::TouchDispatch>());
        // With no layer in the paint mask, the drags are left to the slider and do not paint.
        makeCanvas([](Pigmara& p, eng::Material&) { p.options.paintLayerMask = 0; });
    }

    AdjustBrushSize& makeSlider(bool withPainter = true) {
        eng::Object& track = world_->create("BrushSlider");
        track.setActive(false);
        track.setLocalPosition({10, 100, 0});
        auto* image = track.addComponent<eng::ui::TextureWidget>();
        image->size = {20, 128};
        image->pivot = {0, 0};
        track.addComponent<eng::phys::TouchArea>();
        eng::Object& marker = world_->create("Indicator");
        // The marker starts at y = 0, away from the track, so a later height of 100 or more must
        // come from the slider.
        marker.setLocalPosition({10, 0, 0});
        indicator_ = marker.addComponent<eng::ui::TextureWidget>();
        indicator_->size = {20, 4};
        indicator_->pivot = {0, 0};
        auto* slider = track.addComponent<AdjustBrushSize>();
        if (withPainter) slider->painter = &pig_->object();
        slider->indicator = indicator_;
        track.setActive(true);
        frame();  // starts
        return *slider;
    }
    // The press lands on the track, which spans y 100 to 228, even when the drag then ends beyond
    // it.
    void drag(float y) {
        down(0, {20, 110});
        frame();
        move(0, {20, y});
        frame();
        up(0, {20, y});
        frame();
    }
    float indicatorY() const { return AdjustBrushSize::screenRect(*indicator_).y; }

    eng::ui::TextureWidget* indicator_ = nullptr;
};

TEST_F(Slider, StartTakesTheEngineLimitsAndPlacesTheMarkerByTheBrushSize) {
    AdjustBrushSize& s = makeSlider();
    EXPECT_EQ(s.minSize, 1);
    EXPECT_EQ(s.maxSize, 64);
    EXPECT_FLOAT_EQ(s.sizeScaler, 0.5f);
    EXPECT_FLOAT_EQ(indicatorY(), 144);  // (24 - 1 - 1) / 0.5 above the bottom
}

TEST_F(Slider, ADragSetsTheSizeByTheTruncatedHeightWithinTheLimits) {
    makeSlider();
    struct Case {
        float pointerY;
        int size;
        float markerY;
    };
    // The height above the track's bottom is cut to whole pixels and halved: 140.9 gives 40, so
    // size 20 and the marker at 140. Pointers at 60 and 400 are held to the track's ends, giving
    // sizes 1 and 64.
    for (const Case c : {Case{140, 20, 140}, Case{140.9f, 20, 140}, Case{148, 24, 148}, Case{100, 1, 100},
                         Case{60, 1, 100}, Case{228, 64, 228}, Case{400, 64, 228}}) {
        SCOPED_TRACE(c.pointerY);
        // No case expects 7, so a drag that changed nothing would fail.
        pig_->brushSize = 7;
        drag(c.pointerY);
        EXPECT_EQ(pig_->brushSize, c.size);
        EXPECT_FLOAT_EQ(indicatorY(), c.markerY);
    }
}

TEST_F(Slider, WithoutAPainterItReportsOnceAndStaysInert) {
    makeSlider(false);
    // Read after the slider's first frame, so the drag alone could move the marker; the single log
    // entry covers start and drag together.
    const float before = indicatorY();
    drag(140);
    EXPECT_EQ(log_.count("Painter gameObject not found - Have you assigned it?"), 1);
    EXPECT_EQ(pig_->brushSize, 24);
    EXPECT_FLOAT_EQ(indicatorY(), before);
}

}  // namespace
