/*
 * Captures the screen in a routine, saves it to an album through the store and keeps the path of
 * each saved picture. Subscribers are components with a handler name, called once a save has
 * succeeded.
 */
#include "game/capture/gallery_saver.hpp"

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace varnique {

eng::Routine GallerySaver::saveScreenshotToGallery(std::string fileName, std::string album, bool notify,
                                                   std::function<void(const eng::Image&)> taken) {
    // Changes the caller makes later in the same frame still get into the picture.
    co_await eng::waitEndOfFrame();
    std::optional<eng::Image> shot = capture_.captureScreen();
    if (!shot) {
        eng::logWarning("The screen could not be captured for the gallery");
        co_return;
    }
    // Called before the save, so the receiver gets the picture even if saving fails. The image
    // belongs to this routine: a receiver that needs it later must copy it.
    if (taken) taken(*shot);
    std::optional<std::string> path = store_.save(*shot, fileName, album);
    if (!path) co_return;
    saved_.push_back(*path);
    if (notify) raise(screenshotSaved_);
}

void GallerySaver::subscribeScreenshotSaved(eng::Component& c, std::string handler) {
    screenshotSaved_.push_back({eng::Ref<eng::Component>(&c), std::move(handler)});
}

void GallerySaver::subscribeImageSaved(eng::Component& c, std::string handler) {
    imageSaved_.push_back({eng::Ref<eng::Component>(&c), std::move(handler)});
}

void GallerySaver::raise(const std::vector<Subscriber>& list) {
    // A handler may subscribe during the call and so grow the list; the loop runs over a copy.
    std::vector<Subscriber> snapshot = list;
    for (auto& s : snapshot)
        if (eng::Component* c = s.target.get()) c->call(s.handler);
}

}  // namespace varnique
