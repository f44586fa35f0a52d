/*
 * Runs the camera button from the tap to the landing of the picture. The tap swaps the buttons for
 * the logos and asks for a capture; when that arrives, pictureTaken starts the flash, the click
 * and the flight, which onUpdate then moves on. since_ holds the flight's state: negative at rest,
 * otherwise the seconds since the picture. Flash and buttons are put back by named delayed calls,
 * which onDisable cancels and, where still due, carries out at once.
 */
#include "game/capture/capture_screen_shot.hpp"

#include <algorithm>

#include "engine/core/camera.hpp"
#include "engine/core/world.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"

namespace varnique {

namespace {

void show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* x = o.get()) x->setActive(on);
}

float easeIn(float x) {
    return x * x;
}

}  // namespace

eng::Image shrunkPicture(const eng::Image& image, int widest) {
    // Rounded up so the result never exceeds `widest`: for 640, a width of 1920 gives step 3 and
    // 640 pixels, while 1921 gives step 4 and 480. Columns and rows that do not fill a whole block
    // are dropped.
    const int step = std::max(1, (image.width + widest - 1) / std::max(1, widest));
    const int w = std::max(1, image.width / step), h = std::max(1, image.height / step);
    const int c = image.channels;
    eng::Image out{w, h, c, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * std::size_t(c))};
    // Data shorter than the dimensions call for gives a picture of zeros.
    if (image.data.size() < std::size_t(image.width) * std::size_t(image.height) * std::size_t(c)) return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) {
                unsigned sum = 0;
                for (int j = 0; j < step; ++j)
                    for (int i = 0; i < step; ++i)
                        sum += image.data[(std::size_t(y * step + j) * std::size_t(image.width) +
                                           std::size_t(x * step + i)) *
                                              std::size_t(c) +
                                          std::size_t(k)];
                // The mean is rounded down and fits a byte: nine values of 255 sum to 2295, and
                // 2295 / 9 is 255.
                out.data[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * std::size_t(c) +
                         std::size_t(k)] = std::uint8_t(sum / unsigned(step * step));
            }
    return out;
}

void CaptureScreenShot::registerHandlers(eng::Handlers<CaptureScreenShot>& h) {
    h.on("CameraBtnClick", &CaptureScreenShot::cameraBtnClick);
    h.on("SetCameraFlashOff", &CaptureScreenShot::setCameraFlashOff);
    h.on("EnableButtons", &CaptureScreenShot::enableButtons);
}

void CaptureScreenShot::cameraBtnClick() {
    // The swap happens now because the capture waits for the end of this frame.
    show(logos, true);
    for (auto& b : buttons) show(b, false);
    if (CaptureGalleryScreenshot* c = world().services().get<CaptureGalleryScreenshot>()) {
        // The picture arrives after this method has returned, when the component may be gone or
        // its screen closed; the Ref and the active check then drop the answer.
        eng::Ref<CaptureScreenShot> self(this);
        c->takeScreenshotThen([self](const eng::Image& shot) {
            if (CaptureScreenShot* camera = self.get(); camera && camera->object().activeInHierarchy())
                camera->pictureTaken(shot);
        });
    }
    // Counted from the tap and not from the picture, so the buttons return even if no picture
    // comes.
    invoke("EnableButtons", kButtonsBack);
}

void CaptureScreenShot::pictureTaken(const eng::Image& shot) {
    show(cameraFlashObject, true);
    // A call still pending from an earlier picture would cut the new flash short.
    cancelInvoke("SetCameraFlashOff");
    invoke("SetCameraFlashOff", kFlashTime);
    if (auto* click = object().getComponent<eng::SoundSource>()) click->play();
    eng::ui::TextureWidget* picture = snapshot ? snapshot->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!picture) return;
    picture->setTexture(eng::textureFromImage(shrunkPicture(shot, 640), "CameraSnapshot"));
    const eng::View view = eng::viewOf(world());
    // In design units the picture covers the whole view, however far its pixels were shrunk.
    picture->size = view.designSize;
    // Its card, a child, shows a white edge around it.
    for (eng::Object* c : snapshot->children())
        if (auto* card = c->getComponent<eng::ui::TextureWidget>())
            card->size = {view.designSize.x + 60, view.designSize.y + 60};
    eng::Camera* camera = eng::mainCamera(world());
    from_ = camera ? camera->object().worldPosition() : eng::Vec3{};
    // Without a target the picture shrinks and tilts where it stands.
    to_ = snapshotTarget ? snapshotTarget->worldPosition() : from_;
    fromScale_ = 0.9f;
    // Ends 150 units high before any parent's scale: a view 1080 high gives about 0.139.
    toScale_ = 150 / std::max(1.0f, view.designSize.y);
    since_ = 0;
    snapshot->setActive(true);
    // Places the picture at time 0 now, or it would stand where the last flight ended until the
    // next update.
    showFlight();
}

void CaptureScreenShot::onUpdate() {
    if (since_ < 0) return;
    since_ += world().clock().deltaTime;
    if (auto* flash = cameraFlashObject ? cameraFlashObject->getComponent<eng::ui::Widget>() : nullptr)
        flash->alpha = std::max(0.0f, 1 - since_ / kFlashTime);
    // The hold and the flight together last 0.8 seconds.
    if (since_ >= kHoldTime + kFlightTime) {
        endFlight();
        // Landed: the camera springs as it takes the picture in.
        if (eng::Object* target = snapshotTarget.get())
            if (auto* spring = target->getComponentInChildren<eng::ui::TweenScale>()) {
                // A finished Once tween stays at its end, so it is rewound before it plays again.
                spring->resetToBeginning();
                spring->playForward();
            }
        return;
    }
    showFlight();
}

void CaptureScreenShot::showFlight() {
    eng::Object* s = snapshot.get();
    if (!s) return;
    // Stays 0 through the hold. At 0.525 seconds x is 0.5 and k is 0.25: a quarter of the way,
    // tilted by -3 degrees.
    const float x = std::clamp((since_ - kHoldTime) / kFlightTime, 0.0f, 1.0f);
    const float k = easeIn(x);
    const eng::Vec3 at{from_.x + (to_.x - from_.x) * k, from_.y + (to_.y - from_.y) * k, 0};
    const float scale = fromScale_ + (toScale_ - fromScale_) * k;
    s->setWorldPosition(at);
    s->setLocalScale({scale, scale, 1});
    s->setLocalRotation(-12 * k);
}

void CaptureScreenShot::endFlight() {
    // Stops onUpdate and lets idleFor report that nothing is due.
    since_ = -1;
    if (eng::Object* s = snapshot.get()) {
        s->setActive(false);
        if (auto* picture = s->getComponent<eng::ui::TextureWidget>()) picture->clearTexture();
    }
}

void CaptureScreenShot::onDisable() {
    cancelInvoke("SetCameraFlashOff");
    cancelInvoke("EnableButtons");
    if (eng::Object* flash = cameraFlashObject.get(); flash && flash->activeSelf()) setCameraFlashOff();
    // Visible logos mean the buttons are still hidden after a tap.
    if (eng::Object* l = logos.get(); l && l->activeSelf()) enableButtons();
    endFlight();
}

void CaptureScreenShot::setCameraFlashOff() {
    show(cameraFlashObject, false);
    if (auto* flash = cameraFlashObject ? cameraFlashObject->getComponent<eng::ui::Widget>() : nullptr)
        flash->alpha = 1;
}

void CaptureScreenShot::enableButtons() {
    show(logos, false);
    for (auto& b : buttons) show(b, true);
}

}  // namespace varnique
