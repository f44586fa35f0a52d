#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/png.hpp"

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
};

// Hands a picture, a subject and a message to the platform's share sheet.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual bool share(const std::string& mediaPath, const std::string& subject, const std::string& message,
                       bool isImage) = 0;
};

// Where saved pictures go: one folder per album, a PNG per picture, never overwriting.
class PictureStore {
  public:
    explicit PictureStore(std::string rootFolder) : root_(std::move(rootFolder)) {}
    // The path written, or nothing (with a warning) when the picture could not be stored.
    std::optional<std::string> save(const Image& image, const std::string& baseName,
                                    const std::string& album);
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

// The user's Pictures folder ($XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
std::string userPicturesFolder();
// The per-user data folder of the game ($XDG_DATA_HOME/varnique, else ~/.local/share/varnique).
std::string userDataFolder();

// Writes bytes to `path` so that a reader only ever sees the old file or the complete new one.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Links and shares the desktop can open: xdg-open and xdg-email, started with an argument
// vector; their exit status says whether anything opened.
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
