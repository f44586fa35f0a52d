/*
 * Runs the camera button's timed sequence: prepare the screen, ask for the picture after 0.2 s,
 * bring the buttons back after 0.35 s. The delayed steps are invoked by their registered names.
 */
#include "game/capture/capture_screen_shot.hpp"

#include "game/capture/capture_gallery_screenshot.hpp"

namespace varnique {

namespace {
void show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* x = o.get()) x->setActive(on);
}
}  // namespace

void CaptureScreenShot::registerHandlers(eng::Handlers<CaptureScreenShot>& h) {
    h.on("CameraBtnClick", &CaptureScreenShot::CameraBtnClick);
    h.on("SetCameraFlashOff", &CaptureScreenShot::SetCameraFlashOff);
    h.on("EnableButtons", &CaptureScreenShot::EnableButtons);
}

void CaptureScreenShot::CameraBtnClick() {
    show(cameraFlashObject, true);
    show(logos, true);
    for (auto& b : buttons) show(b, false);
    invoke("SetCameraFlashOff", 0.2f);
    invoke("EnableButtons", 0.35f);
}

void CaptureScreenShot::SetCameraFlashOff() {
    show(cameraFlashObject, false);
    // The flash must be off before this call, since the saver captures the screen as it stands at
    // the end of a frame.
    if (CaptureGalleryScreenshot* c = CaptureGalleryScreenshot::Instance()) c->TakeScreenshot();
}

void CaptureScreenShot::EnableButtons() {
    show(logos, false);
    for (auto& b : buttons) show(b, true);
}

}  // namespace varnique
