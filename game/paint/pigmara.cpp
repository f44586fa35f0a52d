/*
 * Keeps an editable picture as a byte buffer, paints into it from touches or the mouse, and shows
 * it through a texture of its own. Initialisation settles the canvas size, buffers and texture,
 * and has to run before anything is drawn. Each frame a pointer is raycast to a canvas position,
 * stamped and joined by lines through the paint kernel, and the changed buffer is marked for a
 * single upload at the end of the update. Undo compares the picture before and after a step and
 * keeps just the band of rows that differs.
 */
#include "game/paint/pigmara.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

namespace {

constexpr const char* kMaskSlot = "_MaskTex";
// An export larger than this on a side is refused: a tiny resolutionScaler must not exhaust memory.
constexpr double kMaxExportSide = 16384;

paint::Image imageOf(const eng::Texture& t) {
    return {t.data(), t.width(), t.height()};
}

// A texture decoded row by row at the canvas's size; a texture of another size is read with its
// coordinates limited to its edges, as per-pixel reads are.
paint::Buffer decodeAtCanvasSize(const eng::Texture& t, int width, int height) {
    // A texture already at the canvas size is decoded in bulk; the loop below handles the others
    // one pixel at a time, giving them the canvas's dimensions without scaling them.
    if (t.width() == width && t.height() == height) return paint::decodeRows(imageOf(t));
    paint::Buffer out = paint::newBuffer(width, height);
    if (out.empty()) return out;
    const auto& table = paint::decodeTable();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const eng::Color32 c = t.pixel32(x, y);
            // Four bytes a pixel, rows one after another: on a canvas 222 wide, pixel (3, 2)
            // starts at (2 * 222 + 3) * 4 = 1788. The arithmetic is done in size_t so a large
            // canvas cannot overflow an int.
            paint::Byte* p = &out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            p[0] = table[c.r], p[1] = table[c.g], p[2] = table[c.b], p[3] = table[c.a];
        }
    }
    return out;
}

// Searching backwards from position 0 can only match at the very start, so this tests the prefix
// without scanning the rest of the string.
bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Truncation toward zero of a canvas position; positions come from texture coordinates in 0..1, so
// the limits only guard against a collider with stray coordinates.
int toPixel(float v) {
    if (!(v > -1e9f)) return -1;  // NaN and far below the canvas alike land off it
    if (v > 1e9f) return 1000000000;
    // The limits above keep the value within int's range, since converting a float outside it is
    // undefined. Truncation means 12.9 becomes 12 and -0.5 becomes 0.
    return int(v);
}

paint::Point point(eng::Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

// The camera has to be found first because building the quad reads it. The input switches are set
// after initialisation, so its warning about both inputs judges the values the scene supplied.
void Pigmara::onCreate() {
    paintCamera_ = eng::mainCamera(world());
    initializeEverything();
    options.enableMouse = false;
    options.enableTouch = true;
}

void Pigmara::onStart() {
    // Painting also runs on its own (the painting tests), without the salon's game state.
    if (GameManager* manager = world().services().find<GameManager>()) manager->setPainter(this);
}

eng::Material* Pigmara::canvasMaterial() {
    if (auto* renderer = getComponent<eng::MeshRenderer>()) return renderer->material();
    if (!fallbackMaterial_) {
        eng::logError("MeshRenderer is missing, the canvas object won't show the painting");
        fallbackMaterial_ = std::make_shared<eng::Material>();
    }
    return fallbackMaterial_.get();
}

// Runs at creation and again for each nail, so every step must bear repeating. The size is settled
// first, then the buffers and texture of that size, then the things decoded or reset against it.
void Pigmara::initializeEverything() {
    if (options.enableMouse && options.enableTouch)
        eng::logWarning(
            "You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work..");

    // The screen factor scales the scene's value once; rebinding a nail must not compound it.
    if (!sceneSizeAdjust_) sceneSizeAdjust_ = options.canvasSizeAdjust;
    // With a scene value of -32, a scaleAdjust of 1 and a screen 960 high, the factor is 960 / 480
    // = 2 and the adjustment is -64. It starts from the saved scene value, so a second run gives
    // -64 again.
    options.canvasSizeAdjust =
        *sceneSizeAdjust_ * (options.scaleAdjust * float(world().screenHeight()) / kBaseHeight);

    pixelUVs_.assign(kFingers, eng::Vec2{});
    pixelUVOlds_.assign(kFingers, eng::Vec2{});

    if (options.createCanvasMesh) {
        createFullScreenQuad();
    } else {
        if (options.connectBrushStokes)
            eng::logWarning(
                "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh "
                "borders "
                "wrapping");
        if (!getComponent<eng::phys::MeshCollider>())
            eng::logError("MeshCollider is missing, won't be able to raycast to canvas object");
        const auto* filter = getComponent<eng::MeshFilter>();
        if (!filter || !filter->hasMesh)
            eng::logWarning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    }

    eng::Material* material = canvasMaterial();
    bool sizedByMask = false;
    if (options.useMaskImage) {
        if (!maskTex) {
            eng::logWarning("maskImage is not assigned. Setting 'useMaskImage' to false");
            options.useMaskImage = false;
        } else if (startsWith(material->name(), "CanvasWithAlpha") ||
                   startsWith(material->name(), "CanvasDefault")) {
            eng::logWarning(
                "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). "
                "Disabling "
                "'useMaskImage'");
            eng::logWarning(
                "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). "
                "Disabling "
                "'useMaskLayerOnly'");
            options.useMaskLayerOnly = false;
            options.useMaskImage = false;
            maskTex.reset();
        } else {
            // The mask's size holds only while the material has no target texture; one found
            // further down replaces it with its own size.
            texWidth_ = maskTex->width();
            texHeight_ = maskTex->height();
            material->setTexture(kMaskSlot, maskTex);
            sizedByMask = true;
        }
    }
    // A mask that was asked for but switched off leaves the default size too.
    if (!sizedByMask) {
        texWidth_ = kDefaultWidth;
        texHeight_ = kDefaultHeight;
    }

    if (!material->hasTexture(options.targetTexture))
        eng::logError("Fatal error: Current shader doesn't have a property: '" + options.targetTexture + "'");

    // An empty slot gets a fresh canvas of the size chosen above. A texture already there is
    // treated as the picture to paint on: the canvas takes its size and a copy of its content.
    if (eng::TexturePtr source = material->texture(options.targetTexture); !source) {
        tex_ = std::make_shared<eng::Texture>(texWidth_, texHeight_, "PigmaraCanvas");
        material->setTexture(options.targetTexture, tex_);
        pixels_ = paint::newBuffer(texWidth_, texHeight_);
    } else {
        // From here on clearCanvas paints the copied picture back instead of the clear colour.
        usingClearingImage_ = true;
        texWidth_ = source->width();
        texHeight_ = source->height();
        if (texWidth_ <= 0 || texHeight_ <= 0)
            eng::logWarning("The texture in '" + options.targetTexture +
                            "' has no pixels: the canvas is empty");
        pixels_ = paint::newBuffer(texWidth_, texHeight_);
        tex_ = std::make_shared<eng::Texture>(texWidth_, texHeight_, "PigmaraCanvas");
        // The order matters: readClearingImage fetches the source from the material's slot and
        // copies it into tex_, so tex_ must exist already and must not yet have replaced the
        // source there. Painting then goes to the copy and leaves the source texture alone.
        readClearingImage();
        material->setTexture(options.targetTexture, tex_);
    }

    // Kept steps hold rows measured in the old canvas's width and would land in the wrong place on
    // this one. The clear that follows goes through clearCanvas, not clearImage, so that setting
    // up a nail is not itself something to undo.
    forgetUndo();
    clearCanvas();
    tex_->filter = options.filterMode;
    tex_->wrap = eng::WrapMode::Clamp;

    // Read only now because the mask is decoded at the canvas's final size, which the target
    // texture may have changed since the mask was checked.
    if (options.useMaskImage) readMaskImage();
    if (options.undoEnabled) undoPixels_ = pixels_;
    // A base of the old canvas's size would only be refused; each stroke takes a new one.
    for (paint::Buffer& base : strokeBases_) base.clear();
    // A new lock mask for each canvas, matching its size; the area is marked when a stroke begins.
    if (options.useLockArea) lockMaskPixels_ = paint::newBuffer(texWidth_, texHeight_);
    if (!customPatterns.empty()) readCurrentCustomPattern();
}

void Pigmara::createFullScreenQuad() {
    cam_ = paintCamera_;
    eng::Camera* camera = cam_.get();
    if (!camera) {
        eng::logError("No camera found, the canvas quad was not built");
        return;
    }
    const float w = float(camera->pixelWidth()), h = float(camera->pixelHeight());
    const float adjX = options.canvasSizeAdjust.x, adjY = options.canvasSizeAdjust.y;
    // Just beyond the near plane, so the quad is not clipped and sits in front of nearly
    // everything else the camera sees.
    const float depth = camera->nearClip + 0.1f;
    // Corners and texture coordinates share one order, so the two arrays must change together. On
    // a view 800 wide an x adjustment of -32 puts the right edge at 768 and leaves the left at 0,
    // while a y adjustment shifts bottom and top alike.
    const std::array<eng::Vec2, 4> screen{{{0, adjY}, {0, h + adjY}, {w + adjX, h + adjY}, {w + adjX, adjY}}};
    const std::array<eng::Vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

    std::array<eng::Vec3, 4> worldCorners, localCorners;
    // The mesh is stored in the object's own space, so its corners go through the inverse world
    // matrix. That matrix covers x and y alone, which is why depth is taken separately as the
    // distance from the object's z.
    const eng::Affine2 toLocal = object().worldMatrix().inverse();
    const float z0 = object().worldPosition().z;
    for (std::size_t i = 0; i < 4; ++i) {
        worldCorners[i] = camera->screenToWorld(screen[i], depth);
        const eng::Vec2 local = toLocal.apply(worldCorners[i].xy());
        localCorners[i] = {local.x, local.y, worldCorners[i].z - z0};
    }

    // Our quads carry no triangles, normals or tangents: corners and texture coordinates are all of it.
    auto* filter = getComponent<eng::MeshFilter>();
    if (!filter) filter = object().addComponent<eng::MeshFilter>();
    filter->clear();
    filter->setQuad(localCorners, uv);

    // One collider, rebuilt at every initialisation, so repeated bindings do not stack hit targets.
    auto* collider = getComponent<eng::phys::MeshCollider>();
    if (!collider) collider = object().addComponent<eng::phys::MeshCollider>();
    // The collider keeps world corners while the mesh filter got local ones; both share the same
    // texture coordinates, so a hit maps to the pixel drawn at that spot.
    collider->corners = worldCorners;
    collider->uv = uv;
}

// Copies the material's current texture into tex_ and decodes it into clearPixels_. The buffer is
// sized before the early return, so it fits the canvas even when there is nothing to copy.
void Pigmara::readClearingImage() {
    clearPixels_ = paint::newBuffer(texWidth_, texHeight_);
    eng::TexturePtr source = canvasMaterial()->texture(options.targetTexture);
    if (!source || !tex_) return;
    tex_->loadRawData(source->data().data(), source->data().size());
    tex_->apply();
    clearPixels_ = decodeAtCanvasSize(*tex_, texWidth_, texHeight_);
}

void Pigmara::readMaskImage() {
    if (!maskTex) {
        maskPixels_.clear();
        return;
    }
    maskPixels_ = decodeAtCanvasSize(*maskTex, texWidth_, texHeight_);
}

// The texture is applied only when it accepts the bytes; with no texture yet, nothing happens.
void Pigmara::upload(const paint::Buffer& bytes) {
    if (tex_ && tex_->loadRawData(bytes.data(), bytes.size())) tex_->apply();
}

// The step is opened before the pixels change, so a clear can be undone like a stroke.
void Pigmara::clearImage() {
    beginStep();
    clearCanvas();
}

void Pigmara::clearCanvas() {
    if (usingClearingImage_) {
        clearImageWithImage();
        return;
    }
    paint::clearImage(pixels_, options.clearColor);
    upload(pixels_);
}

void Pigmara::clearImageWithImage() {
    paint::copyPixels(clearPixels_, pixels_);
    upload(clearPixels_);
}

// However many dabs and lines a frame makes, they only set the flag, and the whole buffer is sent
// once here.
void Pigmara::updateTexture() {
    if (!textureNeedsUpdate_) return;
    textureNeedsUpdate_ = false;
    upload(pixels_);
}

// The previous step has to be closed first: it is worked out by comparing undoPixels_ with
// pixels_, and the copy below overwrites undoPixels_. Trimming to 23 closed steps leaves room for
// the open one, 24 in all.
void Pigmara::beginStep() {
    if (!options.undoEnabled) return;
    closeStep();
    // The open step counts among those kept.
    while (int(undoSteps_.size()) >= kUndoSteps) undoSteps_.pop_front();
    undoPixels_ = pixels_;
    stepOpen_ = true;
    ++stepsBegun_;
}

// Turns the open step into the band of rows between the first and last that changed. On a 222 by
// 436 canvas a row is 888 bytes, so a stroke touching rows 100 to 119 keeps 17,760 bytes instead
// of 387,168.
void Pigmara::closeStep() {
    if (!stepOpen_) return;
    stepOpen_ = false;
    UndoStep step;
    const std::size_t row = std::size_t(std::max(texWidth_, 0)) * 4;
    // Rows can be compared only when both pictures have the same size and divide into whole rows.
    // Otherwise the step is kept empty, and undoing it restores nothing.
    if (row > 0 && undoPixels_.size() == pixels_.size() && pixels_.size() % row == 0) {
        const int rows = int(pixels_.size() / row);
        auto same = [&](int y) {
            const std::size_t at = std::size_t(y) * row;
            return std::memcmp(&undoPixels_[at], &pixels_[at], row) == 0;
        };
        // If nothing changed, first runs up to the row count and no rows are stored. Otherwise
        // last stops at first at the latest, so a single changed row gives a band of one.
        int first = 0, last = rows - 1;
        while (first < rows && same(first)) ++first;
        while (last > first && same(last)) --last;
        step.firstRow = first;
        if (first < rows)
            step.rows.assign(undoPixels_.begin() + std::ptrdiff_t(std::size_t(first) * row),
                             undoPixels_.begin() + std::ptrdiff_t(std::size_t(last + 1) * row));
    }
    // A step that changed nothing is still one press of undo, as she counts them.
    undoSteps_.push_back(std::move(step));
    while (int(undoSteps_.size()) > kUndoSteps) undoSteps_.pop_front();
}

// Also drops the open step without comparing it, since its earlier picture belongs to a canvas
// being replaced. The count in stepsBegun_ is left running, so step numbers are not reused.
void Pigmara::forgetUndo() {
    undoSteps_.clear();
    stepOpen_ = false;
}

// Closing the open step first puts the latest stroke at the back of the list, where it is the one
// taken. The stroke bases are emptied because they hold paint just undone; strokeBaseOf then
// refills them from the restored picture. The result is uploaded at once, without waiting for the
// update.
void Pigmara::doUndo() {
    if (!options.undoEnabled) return;
    closeStep();
    if (undoSteps_.empty()) return;
    const UndoStep step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    // The byte where the band starts. For a step that changed nothing this is the buffer's end,
    // and copying zero bytes there passes the check below.
    const std::size_t at = std::size_t(step.firstRow) * std::size_t(std::max(texWidth_, 0)) * 4;
    if (at + step.rows.size() <= pixels_.size())
        std::copy(step.rows.begin(), step.rows.end(), pixels_.begin() + std::ptrdiff_t(at));
    undoPixels_ = pixels_;
    for (paint::Buffer& base : strokeBases_) base.clear();
    upload(pixels_);
}

namespace {

// The export size: the canvas divided by the scaler, each side truncated; nothing for a scaler that
// gives no sensible size.
std::optional<std::pair<int, int>> exportSize(int width, int height, float scaler) {
    // A 222 by 436 canvas with a scaler of 2 exports at 111 by 218; with 0.01 the width would be
    // about 22,200, over the limit, so there is no size. The tests are written as negations so
    // that NaN fails them too.
    const double w = double(width) / scaler, h = double(height) / scaler;
    if (!(scaler > 0) || !(w <= kMaxExportSide) || !(h <= kMaxExportSide)) return std::nullopt;
    return std::pair{int(w), int(h)};
}

}  // namespace

eng::TexturePtr Pigmara::getCanvasAsTexture() const {
    auto size = exportSize(texWidth_, texHeight_, options.resolutionScaler);
    if (!size) {
        eng::logWarning("resolutionScaler " + std::to_string(options.resolutionScaler) +
                        " gives no usable size: exporting at the canvas size");
        size = std::pair{texWidth_, texHeight_};
    }
    const auto [w, h] = *size;
    auto out = std::make_shared<eng::Texture>(w, h, "PigmaraExport");
    // At the canvas's own size the bytes are taken whole, and the resampling below is skipped.
    if (out->loadRawData(pixels_.data(), pixels_.size())) {
        out->apply();
        return out;
    }
    // Another size than the canvas's: each exported pixel takes the canvas pixel it covers.
    if (pixels_.size() == paint::bufferSize(texWidth_, texHeight_)) {
        auto& data = out->data();
        for (int y = 0; y < h; ++y) {
            // Nearest-pixel lookup: from 436 rows down to 218, export row 10 reads canvas row 20.
            // As y stays below h, the result stays below texHeight_, and 64-bit arithmetic keeps
            // the product from overflowing.
            const int sy = int(std::int64_t(y) * texHeight_ / h);
            for (int x = 0; x < w; ++x) {
                const int sx = int(std::int64_t(x) * texWidth_ / w);
                const std::size_t from = (std::size_t(sy) * std::size_t(texWidth_) + std::size_t(sx)) * 4,
                                  to = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
                for (std::size_t k = 0; k < 4; ++k) data[to + k] = pixels_[from + k];
            }
        }
    }
    out->apply();
    return out;
}

// Copies the frame pixel for pixel from its first row and column, so a larger frame is cropped to
// the export size and a smaller one fills part of it; nothing is scaled.
eng::TexturePtr Pigmara::getScreenshot() {
    auto size = exportSize(texWidth_, texHeight_, options.resolutionScaler);
    if (!size) size = std::pair{texWidth_, texHeight_};
    const auto [w, h] = *size;
    auto out = std::make_shared<eng::Texture>(w, h, "PigmaraScreenshot");
    // The frame as last drawn stands for the camera's single render.
    auto* capture = world().service<eng::ScreenCapture>();
    std::optional<eng::Image> frame = capture ? capture->captureScreen() : std::nullopt;
    if (!frame) {
        eng::logWarning("No screen capture available: the screenshot is blank");
        out->apply();
        return out;
    }
    const int channels = frame->channels;
    // The byte count is checked against the stated dimensions before indexing. Negative dimensions
    // count as 0, so they cannot turn into huge unsigned sizes, and the loops then do not run.
    if ((channels == 3 || channels == 4) &&
        frame->data.size() >= std::size_t(std::max(frame->width, 0)) *
                                  std::size_t(std::max(frame->height, 0)) * std::size_t(channels)) {
        for (int y = 0; y < std::min(h, frame->height); ++y) {
            for (int x = 0; x < std::min(w, frame->width); ++x) {
                const std::uint8_t* p =
                    &frame->data[(std::size_t(y) * std::size_t(frame->width) + std::size_t(x)) *
                                 std::size_t(channels)];
                // A three-channel frame has no alpha, so its pixels are made opaque.
                out->setPixel32(x, y, {p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t(255)});
            }
        }
    }
    out->apply();
    return out;
}

void Pigmara::assignNailTexture(eng::TexturePtr nailTex) {
    if (!nailTex) {
        eng::logWarning("AssignNailTexture: no nail texture given, the canvas stays as it is");
        return;
    }
    // Putting the nail in the material's slot is how it reaches initializeEverything, which finds
    // it there, copies it and puts the editable copy in its place.
    canvasMaterial()->setTexture(options.targetTexture, std::move(nailTex));
    initializeEverything();
    // Called by name after a short delay, so the string must match the one in registerHandlers. It
    // follows initialisation because the widget has to receive the new canvas texture, not the
    // nail just assigned.
    invoke("ChangeNailTexture", 0.01f);
}

void Pigmara::reassignNailTexture() {
    assignNailTexture(world().resources().loadTexture(kBlankNail));
}

void Pigmara::changeNailTexture() {
    eng::ui::TextureWidget* image = nailTexture.get();
    if (!image) {
        eng::logWarning("nailTexture is not assigned, the nail won't show the canvas");
        return;
    }
    // Each initialisation makes a new texture, so the widget has to be handed the material's
    // current one again after every rebinding.
    image->setTexture(canvasMaterial()->mainTexture());
}

void Pigmara::onUpdate() {
    if (options.enableMouse) mousePaint();
    if (options.enableTouch) touchPaint();
    // Last, so that paint laid down in this frame is uploaded in this frame.
    updateTexture();
}

// Turns a screen point into canvas pixels through the hit's texture coordinates: (0.5, 0.25) on a
// 222 by 436 canvas is (111, 109). A miss gives nothing and leaves the last hit in place.
std::optional<eng::Vec2> Pigmara::hitTest(eng::Vec2 screenPoint) {
    auto found = eng::phys::raycast(world(), screenPoint, options.paintLayerMask);
    if (!found) return std::nullopt;
    hit_ = *found;
    return eng::Vec2{found->uv.x * float(texWidth_), found->uv.y * float(texHeight_)};
}

void Pigmara::dab(eng::Vec2 position, int finger) {
    const int x = toPixel(position.x), y = toPixel(position.y);
    switch (drawMode) {
        case DrawMode::Default:
            if (options.compositeStrokesOnce) {
                // Blends over the picture as the stroke began, not as it is now, so overlapping
                // dabs of one stroke do not build up.
                paint::drawCircleOver(canvas(), strokeBaseOf(finger), brush(), lock(), x, y);
            } else {
                drawCircle(x, y);
            }
            if (eng::Object* hint = swipeTxt.get()) hint->setActive(false);
            break;
        case DrawMode::CustomBrush:
            drawCustomBrush(x, y);
            break;
        case DrawMode::FloodFill:
            runRegion(paint::fillVariant(options.useThreshold, options.useMaskLayerOnly), x, y);
            break;
        case DrawMode::Pattern:
            drawPatternCircle(x, y);
            break;
    }
}

void Pigmara::line(eng::Vec2 start, eng::Vec2 end, int finger) {
    switch (drawMode) {
        case DrawMode::Default:
            if (options.compositeStrokesOnce) {
                paint::drawLineOver(canvas(), strokeBaseOf(finger), brush(), lock(), point(start),
                                    point(end));
            } else {
                drawLine(start, end);
            }
            break;
        case DrawMode::CustomBrush:
            drawLineWithBrush(start, end);
            break;
        case DrawMode::Pattern:
            drawLineWithPattern(start, end);
            break;
        // A fill has no path to join, so it acts only through dab.
        case DrawMode::FloodFill:
            break;
    }
}

// Handles each finger separately, by its id: a touch that begins or moves on the canvas stamps
// once, and a line closes the gap when it has moved far. Fingers that are merely resting add no
// dabs.
void Pigmara::touchPaint() {
    const std::vector<eng::Touch>& touches = world().input().touches();
    if (!touches.empty())
        if (eng::Object* hint = hintTexture.get()) hint->setActive(false);
    // Set up by every initialisation; a copy made before its first one still needs them.
    if (pixelUVs_.size() != kFingers) pixelUVs_.assign(kFingers, eng::Vec2{});
    if (pixelUVOlds_.size() != kFingers) pixelUVOlds_.assign(kFingers, eng::Vec2{});

    for (std::size_t i = 0; i < touches.size(); ++i) {
        touch_ = touches[i];
        const int f = touch_.fingerId;
        // The id indexes the per-finger arrays, so ids outside 0 to 19 are ignored.
        if (f < 0 || f >= kFingers) continue;
        const auto fi = std::size_t(f);
        const bool began = touch_.phase == eng::TouchPhase::Began;
        const bool moved = touch_.phase == eng::TouchPhase::Moved;

        if (began) strokeOnCanvas_[fi] = false;
        if (began) {
            if (options.useLockArea) {
                const auto at = hitTest(touch_.position);
                if (!at) {
                    wentOutside_ = true;
                    return;
                }
                pixelUVs_[fi] = *at;
                if (wentOutside_) {
                    pixelUVOlds_[fi] = pixelUVs_[fi];
                    wentOutside_ = false;
                }
                // The lock is built from the touched spot before the first dab, because dabs and
                // lines receive it through lock() and should stay inside the area where the stroke
                // began.
                createAreaLockMask(toPixel(at->x), toPixel(at->y));
            }
        }
        if (began || moved) {
            if (const auto at = hitTest(touch_.position)) {
                // The snapshot waits for the canvas: a tap on a button, or a finger sliding in from off
                // the nail, must not cost the last stroke its undo.
                if (!strokeOnCanvas_[fi]) {
                    strokeOnCanvas_[fi] = true;
                    beginStroke(f);
                    pixelUVs_[fi] = *at;  // a stroke that slid in starts here, not at the last one's end
                }
                pixelUVOlds_[fi] = pixelUVs_[fi];
                pixelUVs_[fi] = *at;
                dab(*at, f);
                textureNeedsUpdate_ = true;
            }
        }
        // A new stroke has no earlier point, so its start counts as both positions and no line
        // runs from where this finger last lifted.
        if (began) pixelUVOlds_[fi] = pixelUVs_[fi];
        // Dabs closer than the brush size need no joining. With a size of 24, a move from (10, 10)
        // to (40, 10) covers 30 pixels and draws a line; one to (30, 10) covers 20 and does not.
        if (options.connectBrushStokes && (pixelUVs_[fi] - pixelUVOlds_[fi]).length() > float(brushSize)) {
            line(pixelUVOlds_[fi], pixelUVs_[fi], f);
            textureNeedsUpdate_ = true;
            // Marks the gap as closed. A finger that then rests leaves both positions alone, and
            // without this the same line would be drawn again every frame.
            pixelUVOlds_[fi] = pixelUVs_[fi];
        }
    }
}

// Opens the undo step and, for once-composited strokes, saves the picture as this pointer's base.
// The finger index kFingers, one past the real fingers, stands for the mouse.
void Pigmara::beginStroke(int finger) {
    beginStep();
    if (!options.compositeStrokesOnce) return;
    // Copied into the buffer it already has: no allocation once the finger has painted. Each finger
    // keeps its own, so another finger's new stroke never deepens this one where it crosses itself.
    if (strokeBases_.size() != kFingers + 1) strokeBases_.resize(kFingers + 1);
    strokeBases_[std::size_t(finger)] = pixels_;
}

const paint::Buffer& Pigmara::strokeBaseOf(int finger) {
    if (strokeBases_.size() != kFingers + 1) strokeBases_.resize(kFingers + 1);
    paint::Buffer& base = strokeBases_[std::size_t(finger)];
    // A stroke still going when undo or a new canvas took its base goes on from the picture now.
    if (base.size() != pixels_.size()) base = pixels_;
    return base;
}

void Pigmara::fillWholeCanvas() {
    if (pixels_.empty()) return;
    // Any pixel not yet in the paint colour seeds the fill; with the widest tolerance it takes the canvas.
    std::size_t seed = 0;
    const paint::Byte* p = pixels_.data();
    while (seed + 4 <= pixels_.size() && p[seed] == paintColor.r && p[seed + 1] == paintColor.g &&
           p[seed + 2] == paintColor.b && p[seed + 3] == paintColor.a)
        seed += 4;
    if (seed + 4 > pixels_.size()) return;  // already all of that colour
    // Opened only after a differing pixel was found, so a fill that would change nothing costs no
    // press of undo.
    beginStep();
    const std::uint8_t threshold = options.paintThreshold;
    // Two bytes differ by 255 at most, so at this tolerance every pixel matches. The scene's own
    // value is put back right after the fill.
    options.paintThreshold = 255;
    const int at = int(seed / 4);
    // Converts the pixel index to a position: on a canvas 222 wide, index 1000 is column 112 of
    // row 4.
    floodFillWithTreshold(at % texWidth_, at / texWidth_);
    options.paintThreshold = threshold;
    // A one-pixel canvas has no neighbour to reach its seed.
    if (texWidth_ * texHeight_ == 1) drawPoint(0);
    textureNeedsUpdate_ = true;
}

void Pigmara::mousePaint() {
    const eng::Input& input = world().input();
    const eng::Vec2 mouse = input.mousePosition();
    if (input.keyPressed(eng::Key::U)) doUndo();

    if (input.mousePressedThisFrame()) {
        // The undo step waits for a hit, so a click beside the canvas leaves the last stroke
        // undoable.
        if (hitTest(mouse)) beginStroke(kFingers);
        if (options.useLockArea) {
            const auto at = hitTest(mouse);
            if (!at) return;
            createAreaLockMask(toPixel(at->x), toPixel(at->y));
        }
    }
    if (input.mouseHeld()) {
        const auto at = hitTest(mouse);
        if (!at) {
            wentOutside_ = true;
            return;
        }
        pixelUVOld_ = pixelUV_;
        pixelUV_ = *at;
        if (wentOutside_) {
            // After a spell outside, the previous position is where the pointer left; replacing it
            // keeps a line from cutting across the canvas to the point of return.
            pixelUVOld_ = pixelUV_;
            wentOutside_ = false;
        }
        const eng::Vec2 d = pixelUV_ - pixelUVOld_;
        // A held, unmoved pointer fills once.
        if (drawMode != DrawMode::FloodFill || d.x * d.x + d.y * d.y >= 1e-10f) dab(pixelUV_, kFingers);
        textureNeedsUpdate_ = true;
    }
    if (input.mousePressedThisFrame()) {
        if (!hitTest(mouse)) return;
        // Comes after the held block, which has just set the previous position to the last
        // stroke's end. Resetting it here starts the new stroke without a line from the old one.
        pixelUVOld_ = pixelUV_;
    }
    if (options.connectBrushStokes && (pixelUV_ - pixelUVOld_).length() > float(brushSize)) {
        line(pixelUVOld_, pixelUV_, kFingers);
        textureNeedsUpdate_ = true;
        // Once the button is up the positions stop moving but this test still runs, so an unclosed
        // gap would be redrawn every frame.
        pixelUVOld_ = pixelUV_;
    }
}

// Built afresh for each stamp, so a change of colour, size or blending takes effect from the next
// one, even in the middle of a stroke.
paint::BrushSettings Pigmara::brush() const {
    return {brushSize, paintColor, options.useAdditiveColors, options.brushAlphaStrength,
            options.useCustomBrushAlpha};
}

paint::CustomBrush Pigmara::customBrush() const {
    return {customBrushBytes_,
            customBrushWidth_,
            customBrushHeight_,
            customBrushWidthHalf_,
            texWidthMinusCustomBrushWidth_,
            texHeightMinusCustomBrushHeight_};
}

paint::Pattern Pigmara::pattern() const {
    return {patternBrushBytes_, customPatternWidth_, customPatternHeight_};
}

void Pigmara::drawCircle(int x, int y) {
    paint::drawCircle(canvas(), brush(), lock(), x, y);
}

void Pigmara::drawPatternCircle(int x, int y) {
    paint::drawPatternCircle(canvas(), brush(), pattern(), lock(), x, y);
}

void Pigmara::drawCustomBrush(int px, int py) {
    paint::drawCustomBrush(canvas(), brush(), customBrush(), px, py);
}

void Pigmara::drawLine(eng::Vec2 start, eng::Vec2 end) {
    paint::drawLine(canvas(), brush(), lock(), point(start), point(end));
}

void Pigmara::drawLineWithBrush(eng::Vec2 start, eng::Vec2 end) {
    paint::drawLineWithBrush(canvas(), brush(), customBrush(), point(start), point(end));
}

void Pigmara::drawLineWithPattern(eng::Vec2 start, eng::Vec2 end) {
    paint::drawLineWithPattern(canvas(), brush(), pattern(), lock(), point(start), point(end));
}

// Decodes the selected brush against the current canvas size, so it has to run after
// initialisation and again when that size changes. An index out of range or an empty slot is
// logged and leaves the previously decoded brush in use.
void Pigmara::readCurrentCustomBrush() {
    if (selectedBrush < 0 || std::size_t(selectedBrush) >= customBrushes.size() ||
        !customBrushes[std::size_t(selectedBrush)]) {
        eng::logError("Problem: No custom brush " + std::to_string(selectedBrush) + " assigned on " +
                      object().name());
        return;
    }
    paint::DecodedBrush decoded =
        paint::readCustomBrush(imageOf(*customBrushes[std::size_t(selectedBrush)]), texWidth_, texHeight_);
    customBrushBytes_ = std::move(decoded.bytes);
    customBrushWidth_ = decoded.width;
    customBrushHeight_ = decoded.height;
    customBrushWidthHalf_ = decoded.widthHalf;
    texWidthMinusCustomBrushWidth_ = decoded.texWidthMinusWidth;
    texHeightMinusCustomBrushHeight_ = decoded.texHeightMinusHeight;
}

// Unlike the custom brush, a pattern is decoded without regard to the canvas size. A bad selection
// keeps the pattern already loaded.
void Pigmara::readCurrentCustomPattern() {
    if (customPatterns.empty() || selectedPattern < 0 ||
        std::size_t(selectedPattern) >= customPatterns.size() ||
        !customPatterns[std::size_t(selectedPattern)]) {
        eng::logError("Problem: No custom patterns assigned on " + object().name());
        return;
    }
    paint::DecodedPattern decoded =
        paint::readCustomPattern(imageOf(*customPatterns[std::size_t(selectedPattern)]));
    patternBrushBytes_ = std::move(decoded.bytes);
    customPatternWidth_ = decoded.width;
    customPatternHeight_ = decoded.height;
}

// Stores the size as given; brushSizeMin and brushSizeMax are not applied here.
void Pigmara::setBrushSize(int newSize) {
    eng::logInfo(std::to_string(newSize));
    brushSize = newSize;
}

void Pigmara::takePaintColor(eng::Color c) {
    // Clamp to 0..1, times 255, truncated; NaN counts as 0.
    const auto toByte = [](float v) {
        // So 0.5 becomes 127.5 and is stored as 127, and 1.7 is held to 1 and stored as 255. NaN
        // fails the first comparison, which is how it ends up as 0.
        const float clamped = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return paint::Byte(clamped * 255.0f);
    };
    paintColor = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void Pigmara::takeBrushSize(int size) {
    brushSize = size;
}

// The shared way into the kernel for fills and area locks; op alone decides which is run, and the
// colour, tolerance and black rule are read from the current settings at each call.
void Pigmara::runRegion(paint::Region op, int x, int y) {
    // A mask switched off at initialisation counts as none, whatever an earlier one left behind.
    const std::span<const paint::Byte> mask =
        options.useMaskImage ? std::span<const paint::Byte>(maskPixels_) : std::span<const paint::Byte>();
    const paint::RegionBuffers buffers{canvas(), mask, lockMaskPixels_};
    paint::runRegion(op, buffers, {paintColor, options.paintThreshold, options.canDrawOnBlack}, x, y);
}

// The variant follows the same two options as the fill tool's, so a locked area spreads by the
// same kind of rule as a fill from that spot.
void Pigmara::createAreaLockMask(int x, int y) {
    runRegion(paint::lockVariant(options.useThreshold, options.useMaskLayerOnly), x, y);
}

void Pigmara::drawPoint(int pixel) {
    paint::drawPoint(canvas(), paintColor, pixel);
}

void Pigmara::drawPoint(int x, int y) {
    paint::drawPoint(canvas(), paintColor, x, y);
}

bool Pigmara::compareThreshold(std::uint8_t a, std::uint8_t b) const {
    // The limit is inclusive: with a threshold of 128, 200 and 72 match (difference 128) but 200
    // and 71 do not.
    return std::abs(int(a) - int(b)) <= int(options.paintThreshold);
}

// These strings are what callers use, including the delayed ChangeNailTexture call in
// assignNailTexture. The compiler does not check them, so renaming one means changing every place
// that sends it.
void Pigmara::registerHandlers(eng::Handlers<Pigmara>& h) {
    h.on("InitializeEverything", &Pigmara::initializeEverything);
    h.on("ClearImage", &Pigmara::clearImage);
    h.on("DoUndo", &Pigmara::doUndo);
    h.on("SetDrawModeBrush", &Pigmara::setDrawModeBrush);
    h.on("SetDrawModeShapes", &Pigmara::setDrawModeShapes);
    h.on("SetDrawModeFill", &Pigmara::setDrawModeFill);
    h.on("SetDrawModePattern", &Pigmara::setDrawModePattern);
    h.on("ReassignNailTexture", &Pigmara::reassignNailTexture);
    h.on("ChangeNailTexture", &Pigmara::changeNailTexture);
    h.on("ReadCurrentCustomBrush", &Pigmara::readCurrentCustomBrush);
    h.on("ReadCurrentCustomPattern", &Pigmara::readCurrentCustomPattern);
    h.on("SetBrushSize", &Pigmara::setBrushSize);
    h.on("FillWholeCanvas", &Pigmara::fillWholeCanvas);
}

}  // namespace varnique
