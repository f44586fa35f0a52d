/*
 * Finds resource files under one root folder and caches the textures made from them. loadTexture
 * looks in the cache, then for a file, then reads only the picture's size; the pixels are decoded
 * later by a callback given to the Texture. The cache holds shared pointers, so entries stay until
 * releaseUnused finds that nobody else has them.
 */
#include "engine/core/resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/core/picture_file.hpp"

namespace eng {
namespace fs = std::filesystem;

Resources::Resources(std::string root) : root_(root.empty() ? defaultResourceRoot() : std::move(root)) {}

std::string Resources::file(const std::string& path, const std::string& extension) const {
    // Refuses two dots in a row anywhere, so even a name like "a..b" finds nothing.
    if (path.empty() || path.find("..") != std::string::npos) return {};
    fs::path p = fs::path(root_) / (path + extension);
    // With an error code, a failed lookup counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

std::string Resources::pictureFile(const std::string& path) const {
    // the desktop's pictures are PNG; the browser's compact copies may be lossless WebP
    std::string f = file(path, ".png");
    return f.empty() ? file(path, ".webp") : f;
}

std::string Resources::pathOf(const Texture* texture) const {
    if (!texture) return {};
    // The map is keyed by path, so the reverse lookup compares pointers one by one.
    for (const auto& [path, t] : textures_)
        if (t.get() == texture) return path;
    return {};
}

TexturePtr Resources::loadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    // A path of an empty folder and name ("/") is how the game asks for nothing.
    bool asksForNothing = path.empty() || path == "/" || path.back() == '/';
    std::string f = pictureFile(path);
    if (f.empty()) {
        if (!asksForNothing) logWarning("Missing texture: " + path);
        // A failure is not cached: the next request searches again, and warns again.
        return nullptr;
    }
    int w = 0, h = 0;
    if (!readPictureSize(f, w, h)) {
        logWarning("Unreadable texture: " + path);
        return nullptr;
    }
    // Decoded when first drawn or read: a screen that is never shown costs no pixels.
    auto slash = path.rfind('/');
    // Captures by value because it runs after this call has returned. The size is compared again
    // since the Texture was already built with w and h, and the file may have changed in between.
    auto decode = [f, w, h]() -> std::optional<std::vector<std::uint8_t>> {
        std::optional<Image> img = readPictureFile(f);
        if (!img || img->width != w || img->height != h) return std::nullopt;
        return std::move(img->data);
    };
    auto t =
        std::make_shared<Texture>(w, h, decode, slash == std::string::npos ? path : path.substr(slash + 1));
    textures_[path] = t;
    return t;
}

std::optional<std::string> Resources::loadText(const std::string& pathWithExtension) const {
    std::string f = file(pathWithExtension, "");
    if (f.empty()) return std::nullopt;
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Resources::releaseUnused() {
    int n = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map holds the last reference. Erasing returns the next
        // iterator, so only the other branch advances.
        if (it->second.use_count() == 1) {
            it = textures_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    for (auto it = other_.begin(); it != other_.end();) {
        if (it->second.use_count() == 1) {
            it = other_.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

std::string defaultResourceRoot() {
    // A variable set to an empty string counts as unset; any other value is taken without checking
    // that the folder exists.
    if (const char* env = std::getenv("VARNIQUE_RES_DIR"); env && *env) return env;
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, the search falls through to the fixed
    // folders at the end.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "res";
        if (fs::is_directory(beside, ec)) return beside.string();
#ifdef VARNIQUE_INSTALLED_RES_DIR
        // Installed: PREFIX/bin/varnique loads PREFIX/share/varnique, wherever PREFIX is.
        fs::path installed = exe.parent_path() / VARNIQUE_INSTALLED_RES_DIR;
        // Normalizing removes the step upward: /opt/bin/../share/varnique becomes
        // /opt/share/varnique.
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
#endif
    }
#ifdef VARNIQUE_BUILD_RES_DIR
    return VARNIQUE_BUILD_RES_DIR;
#else
    return "res";
#endif
}

}  // namespace eng
