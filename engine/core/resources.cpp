/*
 * Finds resource files under one root folder and shares what was loaded from them. An optional
 * index, read once on construction, answers for a file's existence and a picture's size without
 * touching the file. Textures are cached at once but decoded later, by a closure that gives clear
 * pixels and puts the texture on a waiting list when an indexed file is not there yet.
 * fillAwaited() works that list off. The list has its own mutex because decoders may run on other
 * threads; the caches have none.
 */
#include "engine/core/resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/picture_file.hpp"

namespace eng {
namespace fs = std::filesystem;

Resources::Resources(std::string root) : root_(root.empty() ? defaultResourceRoot() : std::move(root)) {
    readIndex();
}

// Without an index file the map stays empty, and every lookup goes to the disk. Sounds are stored
// with a size of 0 by 0, which loadTexture takes as size unknown.
void Resources::readIndex() {
    std::ifstream in(fs::path(root_) / kIndexFile);
    if (!in) return;
    std::string line;
    int bad = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, path;
        Indexed entry;
        words >> kind;
        bool ok = kind == "picture" ? bool(words >> entry.width >> entry.height >> path) && entry.width > 0 &&
                                          entry.height > 0
                                    : kind == "sound" && bool(words >> path);
        // Paths with ".." are refused here as in file(), so an index entry cannot name something
        // outside the root.
        if (ok && path.find("..") == std::string::npos)
            index_[path] = entry;
        else if (!line.empty())
            ++bad;
    }
    // A line it cannot use only means that file's header is read as it would be without an index.
    if (bad) logWarning("resources: " + std::to_string(bad) + " unreadable lines in " + kIndexFile);
}

// Turns a full path back into an index key: with the root "res", "res/A/b.png" becomes "A/b.png".
// Leading slashes are skipped so that a root with or without a closing slash gives the same key.
const Resources::Indexed* Resources::inIndex(const std::string& file) const {
    if (index_.empty() || file.compare(0, root_.size(), root_) != 0) return nullptr;
    std::size_t at = root_.size();
    while (at < file.size() && file[at] == '/') ++at;
    auto it = index_.find(file.substr(at));
    return it == index_.end() ? nullptr : &it->second;
}

bool Resources::indexed(const std::string& file) const {
    return inIndex(file) != nullptr;
}

// An indexed path is answered without looking at the disk, so the file named here may not have
// arrived yet. Other paths must be regular files. An empty result means there is none.
std::string Resources::file(const std::string& path, const std::string& extension) const {
    if (path.empty() || path.find("..") != std::string::npos) return {};
    if (auto it = index_.find(path + extension); it != index_.end())
        return (fs::path(root_) / it->first).string();
    fs::path p = fs::path(root_) / (path + extension);
    std::error_code ec;
    return fs::is_regular_file(p, ec) ? p.string() : std::string();
}

std::string Resources::pictureFile(const std::string& path) const {
    // the desktop's pictures are PNG; the browser's compact copies may be lossless WebP
    std::string f = file(path, ".png");
    return f.empty() ? file(path, ".webp") : f;
}

// Walks the whole cache comparing pointers, so its cost grows with the number of cached textures.
std::string Resources::pathOf(const Texture* texture) const {
    if (!texture) return {};
    for (const auto& [path, t] : textures_)
        if (t.get() == texture) return path;
    return {};
}

TexturePtr Resources::loadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    // A path of an empty folder and name ("/") is how the game asks for nothing.
    bool asksForNothing = path.empty() || path == "/" || path.back() == '/';
    std::string f = pictureFile(path);
    // Failures are not cached: a later call with the same path looks again, and warns again.
    if (f.empty()) {
        if (!asksForNothing) logWarning("Missing texture: " + path);
        return nullptr;
    }
    int w = 0, h = 0;
    if (const Indexed* known = inIndex(f); known && known->width > 0) {
        w = known->width;
        h = known->height;
    } else if (!readPictureSize(f, w, h)) {
        logWarning("Unreadable texture: " + path);
        return nullptr;
    }
    // Decoded when first drawn or read: a screen that is never shown costs no pixels. A picture of
    // the index whose file has not come yet is clear until fillAwaited() finds it.
    auto slash = path.rfind('/');
    // The decoder needs its own texture for the waiting list, but is made before it. This holder
    // is filled once the texture exists, and it is weak because a strong pointer would let the
    // texture keep itself alive through its decoder.
    auto self = std::make_shared<std::weak_ptr<Texture>>();
    const bool mayCome = inIndex(f) != nullptr;
    // Captures copies and the shared list, not `this`, so that it still works after the Resources
    // object is gone.
    auto decode = [f, w, h, self, mayCome, awaited = awaited_]() -> std::optional<std::vector<std::uint8_t>> {
        std::error_code ec;
        if (mayCome && !fs::exists(f, ec)) {
            std::lock_guard lock(awaited->mutex);
            awaited->pictures.emplace_back(*self, f);
            return std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 0);
        }
        std::optional<Image> img = readPictureFile(f);
        // The texture was made with the size from the index or the header, so pixels of another
        // size cannot be used for it.
        if (!img || img->width != w || img->height != h) return std::nullopt;
        return std::move(img->data);
    };
    // The texture is named after the last part of the path: "NailShapes/NailShape1" gives
    // "NailShape1".
    auto t =
        std::make_shared<Texture>(w, h, decode, slash == std::string::npos ? path : path.substr(slash + 1));
    *self = t;
    textures_[path] = t;
    return t;
}

std::size_t Resources::awaitedCount() const {
    std::lock_guard lock(awaited_->mutex);
    return awaited_->pictures.size();
}

std::vector<std::string> Resources::awaitedFiles() const {
    std::lock_guard lock(awaited_->mutex);
    std::vector<std::string> files;
    // Several textures may wait for the same file, which is listed once.
    for (const auto& [texture, f] : awaited_->pictures)
        if (std::find(files.begin(), files.end(), f) == files.end()) files.push_back(f);
    return files;
}

// Takes the list out under the lock and reads the files without it, so decoders can add new
// entries meanwhile. An entry ends in one of three ways: filled, kept because its file is still
// absent, or dropped because its texture is gone or its file is unreadable.
int Resources::fillAwaited() {
    std::vector<std::pair<std::weak_ptr<Texture>, std::string>> waiting;
    {
        std::lock_guard lock(awaited_->mutex);
        waiting.swap(awaited_->pictures);
    }
    int filled = 0;
    std::vector<std::pair<std::weak_ptr<Texture>, std::string>> still;
    for (auto& [weak, f] : waiting) {
        TexturePtr t = weak.lock();
        if (!t) continue;
        std::error_code ec;
        if (!fs::exists(f, ec)) {
            still.emplace_back(std::move(weak), std::move(f));
            continue;
        }
        std::optional<Image> img = readPictureFile(f);
        if (!img || !t->loadRawData(img->data.data(), img->data.size())) {
            logWarning("Unreadable texture: " + t->name());
            continue;
        }
        t->applyRect(t->bounds());  // all of it, also when the clear copy had been let go and read anew
        ++filled;
    }
    // Appended, not assigned, because decoders may have put new entries on the list while the
    // files were read.
    std::lock_guard lock(awaited_->mutex);
    awaited_->pictures.insert(awaited_->pictures.end(), std::make_move_iterator(still.begin()),
                              std::make_move_iterator(still.end()));
    return filled;
}

// The path already carries its extension, so an empty one is passed on. An empty file gives an
// empty string, unlike a missing one, which gives nothing.
std::optional<std::string> Resources::loadText(const std::string& pathWithExtension) const {
    std::string f = file(pathWithExtension, "");
    if (f.empty()) return std::nullopt;
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Resources::releaseUnused() {
    int n = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own pointer. Weak pointers, such as those on the waiting
        // list, do not count and so do not keep a texture cached.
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
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VARNIQUE_RES_DIR"); env && *env) return env;
    std::error_code ec;
    // The link leads to the running executable, so the folders below are found whatever the
    // working directory is. Where it cannot be read, only the build's folder or "res" is left.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "res";
        if (fs::is_directory(beside, ec)) return beside.string();
#ifdef VARNIQUE_INSTALLED_RES_DIR
        // Installed: PREFIX/bin/varnique loads PREFIX/share/varnique, wherever PREFIX is.
        fs::path installed = exe.parent_path() / VARNIQUE_INSTALLED_RES_DIR;
        // Normalizing folds the ".." away: /a/bin/../share/varnique becomes /a/share/varnique.
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
#endif
    }
#ifdef VARNIQUE_BUILD_RES_DIR
    return VARNIQUE_BUILD_RES_DIR;
#else
    // Relative, so it depends on the working directory.
    return "res";
#endif
}

}  // namespace eng
