#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/png.hpp"

namespace varnique {

// Saves the current screen into the gallery album "Varnique" and reports finished saves.
class CaptureGalleryScreenshot : public eng::ComponentOf<CaptureGalleryScreenshot> {
  public:
    static constexpr const char* kAlbum = "Varnique";

    static void registerHandlers(eng::Handlers<CaptureGalleryScreenshot>& h);
    void onCreate() override;

    // The screen at the end of this frame, without the hints; `taken` sees the picture too.
    void takeScreenshot();
    void takeScreenshotThen(std::function<void(const eng::Image&)> taken);
    void screenshotSaved();
    void imageSaved();
};

// "Varnique " followed by the local date and time as yyyy-MM-dd_HH-mm-ss.
std::string pictureBaseName(const std::tm& localTime);

}  // namespace varnique
