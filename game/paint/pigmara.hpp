#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/core/input.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/painter.hpp"
#include "game/paint/kernel/canvas.hpp"
#include "game/paint/kernel/decode.hpp"
#include "game/paint/kernel/lines.hpp"
#include "game/paint/kernel/regions.hpp"
#include "game/paint/kernel/stamps.hpp"
#include "game/paint/kernel/stroke.hpp"

namespace varnique {

enum class DrawMode : std::int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3 };

// How a painting engine is set up by its scene: which input paints, how the canvas is made and
// shown, how brushes blend and fills spread. The colour, brush size and tool chosen while playing
// are the engine's own. Initialisation switches off a mask it cannot use and scales the size
// adjustment to the screen.
struct PigmaraOptions {
    // Overridden at creation: the finger paints, the mouse does not.
    bool enableMouse = true;
    bool enableTouch = false;
    std::uint32_t paintLayerMask = 0;
    // A quad across the camera's view, or the object's own mesh and collider.
    bool createCanvasMesh = true;
    bool connectBrushStokes = true;
    // The canvas size over the exported picture's.
    float resolutionScaler = 1.0f;
    int brushSizeMin = 1;
    int brushSizeMax = 64;
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    bool useCustomBrushAlpha = true;
    // The circle brush composites each stroke once: its dabs and lines blend over the picture as the
    // stroke began, so one stroke is one even coat at any speed and only a new stroke deepens it.
    bool compositeStrokesOnce = false;
    bool useLockArea = false;
    bool useMaskLayerOnly = false;
    bool useThreshold = false;
    std::uint8_t paintThreshold = 128;
    bool canDrawOnBlack = true;
    // Added to the quad's corners, in screen pixels at the base height.
    eng::Vec2 canvasSizeAdjust{-32, 0};
    float scaleAdjust = 1.0f;
    std::string targetTexture = "_MainTex";
    eng::FilterMode filterMode = eng::FilterMode::Point;
    paint::Color clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    bool undoEnabled = false;
};

// The nail art screen's painting engine: an editable copy of the tapped nail kept as a byte buffer,
// painted by touches with brushes, patterns, lines and fills, and uploaded to its own texture at most
// once a frame. The buffers are plain vectors and the textures shared pointers, so a copied engine
// works on its own canvas once it initialises.
class Pigmara : public eng::ComponentOf<Pigmara, Painter> {
  public:
    PigmaraOptions options;
    eng::Ref<eng::Object> swipeTxt;
    paint::Color paintColor{255, 0, 0, 255};
    int brushSize = 24;
    DrawMode drawMode = DrawMode::Default;
    eng::TexturePtr maskTex;
    std::vector<eng::TexturePtr> customBrushes;
    int selectedBrush = 0;
    std::vector<eng::TexturePtr> customPatterns;
    int selectedPattern = 0;
    static constexpr float kBaseHeight = 480.0f;
    eng::Ref<eng::Object> hintTexture;
    eng::Ref<eng::ui::TextureWidget> nailTexture;

    // The nail a reset paints on again: bare, over its whole box (the nail's mask gives the shape).
    static constexpr const char* kBlankNail = "NailShapes/NailBlank";
    static constexpr int kDefaultWidth = 222;
    static constexpr int kDefaultHeight = 436;
    static constexpr int kFingers = 20;
    // Strokes and fills that undo takes back, one at a time, the oldest forgotten first.
    static constexpr int kUndoSteps = 24;

    // Canvas set-up, clearing, undo, export.
    void initializeEverything();
    void createFullScreenQuad();
    void readClearingImage();
    void readMaskImage();
    void clearImage();
    void clearImageWithImage();
    void updateTexture();
    // Takes back the last stroke, fill or clear; with nothing left, nothing happens.
    void doUndo();
    // Steps that undo can still take back, and how many were ever begun (a step's number).
    int undoStepsLeft() const { return int(undoSteps_.size()) + (stepOpen_ ? 1 : 0); }
    std::uint64_t stepsBegun() const { return stepsBegun_; }
    // A new nail: nothing of the last one can be undone onto it.
    void forgetUndo();
    eng::TexturePtr getCanvasAsTexture() const;
    eng::TexturePtr getScreenshot();
    void setDrawModeBrush() { drawMode = DrawMode::Default; }
    void setDrawModeShapes() { drawMode = DrawMode::CustomBrush; }
    void setDrawModeFill() { drawMode = DrawMode::FloodFill; }
    void setDrawModePattern() { drawMode = DrawMode::Pattern; }
    void assignNailTexture(eng::TexturePtr nailTex);
    void reassignNailTexture();
    void changeNailTexture();

    // Pointer input.
    void touchPaint();
    void mousePaint();

    // Stamps and lines.
    void drawCircle(int x, int y);
    void drawPatternCircle(int x, int y);
    void drawCustomBrush(int px, int py);
    void drawLine(eng::Vec2 start, eng::Vec2 end);
    void drawLineWithBrush(eng::Vec2 start, eng::Vec2 end);
    void drawLineWithPattern(eng::Vec2 start, eng::Vec2 end);
    void readCurrentCustomBrush();
    void readCurrentCustomPattern();
    void setBrushSize(int newSize);
    void takePaintColor(eng::Color c) override;
    void takeBrushSize(int size) override;

    // Fills and area locks.
    void floodFill(int x, int y) { runRegion(paint::Region::FloodFill, x, y); }
    void floodFillWithTreshold(int x, int y) { runRegion(paint::Region::FloodFillWithTreshold, x, y); }
    void floodFillMaskOnly(int x, int y) { runRegion(paint::Region::FloodFillMaskOnly, x, y); }
    void floodFillMaskOnlyWithThreshold(int x, int y) {
        runRegion(paint::Region::FloodFillMaskOnlyWithThreshold, x, y);
    }
    void createAreaLockMask(int x, int y);
    // The fill tool's tap: the whole canvas in the paint colour (a tolerance fill that takes every
    // pixel), undoable like a stroke; nothing when it already is all that colour.
    void fillWholeCanvas();
    void lockAreaFill(int x, int y) { runRegion(paint::Region::LockAreaFill, x, y); }
    void lockAreaFillMaskOnly(int x, int y) { runRegion(paint::Region::LockAreaFillMaskOnly, x, y); }
    void lockMaskFillWithThreshold(int x, int y) {
        runRegion(paint::Region::LockMaskFillWithThreshold, x, y);
    }
    void lockAreaFillWithThresholdMaskOnly(int x, int y) {
        runRegion(paint::Region::LockAreaFillWithThresholdMaskOnly, x, y);
    }
    void drawPoint(int pixel);
    void drawPoint(int x, int y);
    bool compareThreshold(std::uint8_t a, std::uint8_t b) const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    // Paints under fingers and the mouse (input, which keeps frames coming) and uploads what it painted.
    float idleFor() const override { return textureNeedsUpdate_ ? 0.0f : eng::kIdleForever; }

    static void registerHandlers(eng::Handlers<Pigmara>& h);

    // The canvas: its bytes (four a pixel, rows top down), its size, and the texture it is shown by.
    const paint::Buffer& pixels() const { return pixels_; }
    int texWidth() const { return texWidth_; }
    int texHeight() const { return texHeight_; }
    const eng::TexturePtr& tex() const { return tex_; }
    // The nail's mask, the picture a clear paints back, and the picture the open undo step returns to.
    const paint::Buffer& maskPixels() const { return maskPixels_; }
    const paint::Buffer& clearPixels() const { return clearPixels_; }
    const paint::Buffer& undoPixels() const { return undoPixels_; }
    // The clear paints the nail's own picture back rather than the clear colour.
    bool usingClearingImage() const { return usingClearingImage_; }
    // Each finger's canvas position this frame and the last (the mouse's are its own).
    const std::vector<eng::Vec2>& pixelUVs() const { return pixelUVs_; }
    const std::vector<eng::Vec2>& pixelUVOlds() const { return pixelUVOlds_; }
    // The held mouse left the canvas; it joins no line when it comes back.
    bool wentOutside() const { return wentOutside_; }

  private:
    paint::Buffer pixels_;
    paint::Buffer maskPixels_;
    paint::Buffer clearPixels_;
    paint::Buffer undoPixels_;
    eng::TexturePtr tex_;
    int texWidth_ = 0, texHeight_ = 0;
    bool wentOutside_ = false;
    bool usingClearingImage_ = false;
    std::vector<eng::Vec2> pixelUVs_, pixelUVOlds_;
    bool textureNeedsUpdate_ = false;

    eng::Ref<eng::Camera> paintCamera_;
    eng::Ref<eng::Camera> cam_;
    paint::Buffer lockMaskPixels_;
    // The selected custom brush and pattern, decoded for the canvas.
    paint::Buffer customBrushBytes_;
    int customBrushWidth_ = 0, customBrushHeight_ = 0;
    int customBrushWidthHalf_ = 0;
    int texWidthMinusCustomBrushWidth_ = 0, texHeightMinusCustomBrushHeight_ = 0;
    paint::Buffer patternBrushBytes_;
    int customPatternWidth_ = 0, customPatternHeight_ = 0;
    eng::Touch touch_;
    // Only its uv is read; the object and collider it names are valid for the frame of the test.
    eng::phys::RayHit hit_;
    // The mouse's canvas position this frame and the last.
    eng::Vec2 pixelUV_, pixelUVOld_;
    // The picture as each finger's stroke began (the last entry is the mouse's); made on first use.
    std::vector<paint::Buffer> strokeBases_;

    paint::Canvas canvas() { return {pixels_, texWidth_, texHeight_}; }
    paint::BrushSettings brush() const;
    paint::Lock lock() const { return {options.useLockArea, lockMaskPixels_}; }
    paint::CustomBrush customBrush() const;
    paint::Pattern pattern() const;
    void runRegion(paint::Region op, int x, int y);
    eng::Material* canvasMaterial();
    std::optional<eng::Vec2> hitTest(eng::Vec2 screenPoint);
    void dab(eng::Vec2 position, int finger);
    void beginStroke(int finger);
    const paint::Buffer& strokeBaseOf(int finger);
    void line(eng::Vec2 start, eng::Vec2 end, int finger);
    // An undo step: the picture as it is now is what undo comes back to.
    void beginStep();
    // The open step is kept as the rows it changed.
    void closeStep();
    void clearCanvas();
    void upload(const paint::Buffer& bytes);

    // Steps back, oldest first: the rows each step changed, as they were before it. A step stays open
    // (its picture before in undoPixels_) until the next one begins or undo is pressed.
    struct UndoStep {
        int firstRow = 0;
        paint::Buffer rows;
    };
    std::deque<UndoStep> undoSteps_;
    bool stepOpen_ = false;
    std::uint64_t stepsBegun_ = 0;
    // Whether each finger's stroke has reached the canvas yet (and taken its snapshot).
    std::array<bool, kFingers> strokeOnCanvas_{};
    // The size adjustment as the scene set it, before any screen factor.
    std::optional<eng::Vec2> sceneSizeAdjust_;
    // Stands in for a missing renderer's material, so initialisation can go on.
    eng::MaterialPtr fallbackMaterial_;
};

}  // namespace varnique
