#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/services.hpp"

namespace eng {
class Component;
class World;
}  // namespace eng

namespace varnique {

// The platform's gallery: saves what is on screen into an album of the picture folder and
// tells its subscribers when a save is complete.
class GallerySaver {
  public:
    GallerySaver(eng::ScreenCapture& capture, eng::PictureStore& store) : capture_(capture), store_(store) {}

    // A routine for the caller to run on its own object: at the end of the frame it runs in,
    // it captures the finished screen and stores it as a picture whose name begins with `fileName`;
    // `taken`, when given, sees the picture as it was captured.
    eng::Routine saveScreenshotToGallery(std::string fileName, std::string album, bool notify,
                                         std::function<void(const eng::Image&)> taken = {});

    // Subscribers are named operations of components; a gone component is skipped.
    void subscribeScreenshotSaved(eng::Component& c, std::string handler);
    void subscribeImageSaved(eng::Component& c, std::string handler);

    const std::vector<std::string>& savedFiles() const { return saved_; }

  private:
    struct Subscriber {
        eng::Ref<eng::Component> target;
        std::string handler;
    };
    void raise(const std::vector<Subscriber>& list);

    eng::ScreenCapture& capture_;
    eng::PictureStore& store_;
    std::vector<Subscriber> screenshotSaved_, imageSaved_;
    std::vector<std::string> saved_;
};

}  // namespace varnique
