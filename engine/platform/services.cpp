/*
 * Stores pictures as PNG files in album folders, works out the user's folders from the
 * environment, and hands links and shares to desktop programs. A save encodes the image first and
 * then opens root, subfolder and album in turn, so an image that cannot be encoded leaves no new
 * folders behind. The cleanup walks the same path without making folders. The desktop openers
 * check their input and then return what startProgram() says; the recording ones log the request,
 * keep it and report success.
 */
#include "engine/platform/services.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/process.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset, so callers always get something to append a path to.
std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/tmp";
}

}  // namespace

// Each step replaces the folder and runs only if the one before it succeeded, so a failure falls
// through to the empty result with the error still set. Without a subfolder the albums lie
// directly under the root.
std::optional<StoredFolder> PictureStore::album(const std::string& album, std::string& error) const {
    std::optional<StoredFolder> folder = StoredFolder::open(root_, true, error);
    if (folder && !subfolder_.empty()) folder = folder->sub(subfolder_, true, error);
    if (folder) folder = folder->sub(album, true, error);
    return folder;
}

std::optional<std::string> PictureStore::save(const Image& image, const std::string& baseName,
                                              const std::string& album) {
    if (root_.empty()) {
        logWarning("The picture " + baseName + " could not be saved: there is no picture folder");
        return std::nullopt;
    }
    std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) {
        logWarning("The picture " + baseName + " could not be encoded");
        return std::nullopt;
    }
    std::string error;
    std::optional<StoredFolder> folder = this->album(album, error);
    if (!folder) {
        logWarning("Pictures cannot be saved in " + (fs::path(root_) / subfolder_ / album).string() + " (" +
                   error + ")");
        return std::nullopt;
    }
    // Never overwrites an earlier picture: the first free name of "NAME.png", "NAME (2).png", ...
    std::optional<std::string> name = folder->addNew(
        [&](int n) { return baseName + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".png"; },
        10000, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
    if (!name) {
        logWarning("The picture " + baseName + " could not be saved in " + folder->path() + " (" + error +
                   ")");
        return std::nullopt;
    }
    // The name may carry a number that baseName lacks, so the path is built from the one addNew()
    // settled on.
    return folder->pathOf(*name);
}

// Passes false where album() passes true, so that looking for leftovers does not create the
// folders. A folder that cannot be opened counts as 0 and its error text is dropped.
int PictureStore::removeLeftovers(const std::string& album) const {
    if (root_.empty()) return 0;
    std::string error;
    std::optional<StoredFolder> root = StoredFolder::open(root_, false, error);
    if (root && !subfolder_.empty()) root = root->sub(subfolder_, false, error);
    if (root) root = root->sub(album, false, error);
    return root ? root->removeLeftovers() : 0;
}

std::string userPicturesFolder() {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path dirs = fs::path(cfg && *cfg ? cfg : home() + "/.config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // Matching at position 0 skips commented-out lines, and it also proves the line is not
        // empty before back() reads it.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        // Cuts off the key in front and the closing quote: XDG_PICTURES_DIR="$HOME/Art" leaves
        // $HOME/Art, which the next step turns into home() + "/Art".
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.rfind("$HOME", 0) == 0) v = home() + v.substr(5);
        // An empty or relative value is passed over and the search goes on. A file that cannot be
        // read yields no lines, so it ends at the same fallback.
        if (!v.empty() && v[0] == '/') return v;
    }
    return home() + "/Pictures";
}

// Only builds the path; the folder is not created here.
std::string userDataFolder() {
    const char* d = std::getenv("XDG_DATA_HOME");
    return (fs::path(d && *d ? d : home() + "/.local/share") / "varnique").string();
}

bool isSafeLink(const std::string& url) {
    // Starting with a scheme means it can never be read as an option of the opener.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0 ||
           url.rfind("market://", 0) == 0;
}

bool DesktopLinkOpener::open(const std::string& url) {
    if (!isSafeLink(url)) {
        logWarning("Refused to open a link of an unknown kind");
        return false;
    }
    // Never waited for here: a slow handler must not stop the game's frames.
    return startProgram({"xdg-open", url}, "link handler");
}

bool DesktopShareSheet::share(const std::string& mediaPath, const std::string& subject,
                              const std::string& message, bool isImage) {
    (void)isImage;
    std::vector<std::string> argv{"xdg-email", "--subject", subject, "--body", message};
    if (!mediaPath.empty()) {
        // A full path begins with a slash, so it cannot be taken for an option either.
        if (mediaPath[0] != '/') {
            logWarning("Refused to share a file that is not given by its full path");
            return false;
        }
        argv.insert(argv.end(), {"--attach", mediaPath});
    }
    return startProgram(argv, "mail composer");
}

// Does not ask isSafeLink(), so a link of any kind is kept and reported as opened.
bool RecordingLinkOpener::open(const std::string& url) {
    opened.push_back(url);
    logInfo("open link: " + url);
    return true;
}

bool RecordingShareSheet::share(const std::string& mediaPath, const std::string& subject,
                                const std::string& message, bool isImage) {
    calls.push_back({mediaPath, subject, message, isImage});
    logInfo("share: " + mediaPath + " | " + subject + " | " + message + (isImage ? " | image" : ""));
    return true;
}

}  // namespace eng
