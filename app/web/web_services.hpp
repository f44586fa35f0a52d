#pragma once

#include <optional>
#include <string>

#include "engine/platform/services.hpp"
#include "game/core/notifications.hpp"

namespace varnique {
class GrownUpGate;
}

namespace varnique::app {

// What leaves the game in a browser, each still behind the grown-up gate: links open in a new
// tab, a picture is shared with the browser's share sheet where it has one (else downloaded),
// gallery pictures are downloaded once a grown-up has answered the gate (a download leaves the
// game, where the desktop's Pictures folder does not). A page has no reminders: they are written
// to the log.
class WebLinkOpener : public eng::LinkOpener {
  public:
    bool open(const std::string& url) override;
};

class WebShareSheet : public eng::ShareSheet {
  public:
    bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
               bool isImage) override;
};

class WebPictureStore : public eng::PictureStore {
  public:
    explicit WebPictureStore(std::string scratchFolder) : PictureStore(std::move(scratchFolder)) {}
    std::optional<std::string> save(const eng::Image& image, const std::string& baseName,
                                    const std::string& album) override;

  private:
    std::string waiting_;  // the picture before the gate, dropped when another comes or it is downloaded
};

// The gate that gallery downloads wait behind; without one they are not made.
void guardDownloads(varnique::GrownUpGate* gate);

// Starts the browser's download of a file of the page's file system, named `name`.
bool downloadFile(const std::string& path, const std::string& name);

}  // namespace varnique::app
