#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/png.hpp"
#include "engine/core/stored_file.hpp"

namespace eng {

// The finished frame of the screen, as drawn (the app offers the renderer's read-back).
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    virtual std::optional<Image> captureScreen() = 0;
};

// Opens a link with the platform's handler; false when nothing opened it.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual bool open(const std::string& url) = 0;
    // Opens the link and then says whether it was opened. An opener that asks first (the
    // grown-up gate) says so once it has been answered, and never when it was turned down.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a sink; an opener that asks keeps it
    virtual void openThen(const std::string& url, std::function<void(bool opened)> done) {
        const bool opened = open(url);
        if (done) done(opened);
    }
};

// Hands a picture, a subject and a message to the platform's share sheet.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
                       bool isImage) = 0;
};

// Where saved pictures go: one folder per album, a PNG per picture, never overwriting. The root
// is the user's folder (made when missing); `subfolder` and the albums below it are the game's
// own and are never reached through a link. An empty root stores nothing, and says so.
class PictureStore {
  public:
    explicit PictureStore(std::string rootFolder, std::string subfolder = {})
        : root_(std::move(rootFolder)), subfolder_(std::move(subfolder)) {}
    virtual ~PictureStore() = default;
    // The path written, or nothing (with a warning) when the picture could not be stored.
    virtual std::optional<std::string> save(const Image& image, const std::string& baseName,
                                            const std::string& album);
    // Removes what saves killed midway left in the album; how many.
    int removeLeftovers(const std::string& album) const;
    const std::string& root() const { return root_; }

  private:
    std::optional<StoredFolder> album(const std::string& album, std::string& error) const;
    std::string root_, subfolder_;
};

// The user's Pictures folder ($XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
std::string userPicturesFolder();
// The per-user data folder of the game ($XDG_DATA_HOME/varnique, else ~/.local/share/varnique).
std::string userDataFolder();

// Links and shares the desktop can open: xdg-open and xdg-email, started with an argument
// vector and never waited for on the game's thread; a failure is logged when it is known.
class DesktopLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override;
};

class DesktopShareSheet : public ShareSheet {
  public:
    bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
               bool isImage) override;
};

// Headless runs and tests: every request is written to the log and kept.
class RecordingLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened;
};

class RecordingShareSheet : public ShareSheet {
  public:
    struct Call {
        std::string mediaPath, subject, message;
        bool isImage;
    };
    bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
               bool isImage) override;
    std::vector<Call> calls;
};

// Only links of these kinds ever reach the platform's handler.
bool isSafeLink(const std::string& url);

}  // namespace eng
