/*
 * Takes a picture of the screen on request and leaves the capturing and saving to the GallerySaver
 * service, whose routine runs on this component. On creation it offers itself as a world service
 * and subscribes to the saver by handler name, so those names must match the ones in
 * registerHandlers. Finished saves come back through these handlers and are only logged.
 */
#include "game/capture/capture_gallery_screenshot.hpp"

#include <cstdio>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/capture/gallery_saver.hpp"
#include "game/core/hint.hpp"

namespace varnique {

void CaptureGalleryScreenshot::registerHandlers(eng::Handlers<CaptureGalleryScreenshot>& h) {
    h.on("TakeScreenshot", &CaptureGalleryScreenshot::takeScreenshot);
    h.on("ScreenshotSaved", &CaptureGalleryScreenshot::screenshotSaved);
    h.on("ImageSaved", &CaptureGalleryScreenshot::imageSaved);
}

void CaptureGalleryScreenshot::onCreate() {
    world().services().provide(*this);
    if (GallerySaver* saver = world().service<GallerySaver>()) {
        saver->subscribeScreenshotSaved(*this, "ScreenshotSaved");
        saver->subscribeImageSaved(*this, "ImageSaved");
    }
}

std::string pictureBaseName(const std::tm& t) {
    char buf[64];
    // std::tm counts years from 1900 and months from 0.
    std::snprintf(buf, sizeof buf, "Varnique %04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

void CaptureGalleryScreenshot::takeScreenshot() {
    takeScreenshotThen({});
}

void CaptureGalleryScreenshot::takeScreenshotThen(std::function<void(const eng::Image&)> taken) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    GallerySaver* saver = world().service<GallerySaver>();
    // On this path `taken` is never called, so a caller must not depend on it to restore its
    // state.
    if (!saver) {
        eng::logWarning("No gallery to save the picture in");
        return;
    }
    Hint::keepOutOfPicture(world());
    startRoutine(saver->saveScreenshotToGallery(pictureBaseName(local), kAlbum, true, std::move(taken)));
}

void CaptureGalleryScreenshot::screenshotSaved() {
    eng::logInfo("Screenshot finished saving");
}

void CaptureGalleryScreenshot::imageSaved() {
    eng::logInfo("Finished saving Image");
}

}  // namespace varnique
