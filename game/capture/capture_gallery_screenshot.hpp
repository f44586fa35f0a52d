#pragma once

#include <ctime>
#include <string>

#include "game/core/singleton.hpp"

namespace varnique {

// Saves the current screen into the gallery album "Varnique" and reports finished saves.
class CaptureGalleryScreenshot : public Singleton<CaptureGalleryScreenshot> {
  public:
    static constexpr const char* kAlbum = "Varnique";

    static void registerHandlers(eng::Handlers<CaptureGalleryScreenshot>& h);
    void onCreate() override;

    void TakeScreenshot();
    void ScreenshotSaved();
    void ImageSaved();
};

// "Varnique " followed by the local date and time as yyyy-MM-dd_HH-mm-ss.
std::string pictureBaseName(const std::tm& localTime);

}  // namespace varnique
