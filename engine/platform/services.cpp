#include "engine/platform/services.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/platform/process.hpp"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/tmp";
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string tmp = path + ".part";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::optional<std::string> PictureStore::save(const Image& image, const std::string& baseName,
                                              const std::string& album) {
    std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) {
        logWarning("The picture " + baseName + " could not be encoded");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path folder = fs::path(root_) / album;
    fs::create_directories(folder, ec);
    // Written in full under a temporary name first, then linked to a name nobody has used:
    // link() fails instead of replacing, so an earlier picture is never overwritten.
    fs::path tmp = folder / ("." + baseName + ".part");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logWarning("Pictures cannot be saved in " + folder.string());
        return std::nullopt;
    }
    bool ok = writeAll(fd, png);
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        logWarning("The picture " + baseName + " could not be written (is the disk full?)");
        return std::nullopt;
    }
    for (int n = 1; n < 10000; ++n) {
        fs::path final =
            folder / (baseName + (n == 1 ? std::string() : " (" + std::to_string(n) + ")") + ".png");
        if (::link(tmp.c_str(), final.c_str()) == 0) {
            ::unlink(tmp.c_str());
            return final.string();
        }
        if (errno != EEXIST) break;
    }
    ::unlink(tmp.c_str());
    logWarning("The picture " + baseName + " could not be given a name in " + folder.string());
    return std::nullopt;
}

std::string userPicturesFolder() {
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path dirs = fs::path(cfg && *cfg ? cfg : home() + "/.config") / "user-dirs.dirs";
    std::ifstream in(dirs);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.rfind("$HOME", 0) == 0) v = home() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return home() + "/Pictures";
}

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
    int status = runProgram({"xdg-open", url});
    if (status != 0) {
        logWarning(status < 0 ? "No link handler to open " + url : "The link handler could not open " + url);
        return false;
    }
    return true;
}

bool DesktopShareSheet::share(const std::string& mediaPath, const std::string& subject,
                              const std::string& message, bool isImage) {
    (void)isImage;
    std::vector<std::string> argv{"xdg-email", "--subject", subject, "--body", message};
    if (!mediaPath.empty()) {
        if (mediaPath[0] != '/') {
            logWarning("Refused to share a file that is not given by its full path");
            return false;
        }
        argv.insert(argv.end(), {"--attach", mediaPath});
    }
    int status = runProgram(argv);
    if (status != 0) {
        logWarning(status < 0 ? "No mail composer to share the picture with"
                              : "The mail composer could not open");
        return false;
    }
    return true;
}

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
