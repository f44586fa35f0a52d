#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/texture.hpp"

namespace eng {

// The game's resources by path, without extension ("NailShapes/NailShape1" is
// <root>/NailShapes/NailShape1.png). Loaded things are shared and cached; releasing
// unused resources drops what only the cache still holds.
class Resources {
  public:
    explicit Resources(std::string root = {});

    // The index a pack of resources may carry (kIndexFile at its root, one line a file: "picture
    // WIDTH HEIGHT PATH" or "sound PATH", paths with their extension): what a start would read of
    // every picture's and sound's header, so that no file is opened before it is used. The page
    // gets it because a part of its files comes after the game has started.
    static constexpr const char* kIndexFile = "files.index";
    // Whether the index names this file (a full path, as file() gives it).
    bool indexed(const std::string& file) const;

    const std::string& root() const { return root_; }
    // The file behind a resource path with the given extension ("" when it does not exist).
    std::string file(const std::string& path, const std::string& extension) const;
    // The file of a picture: PNG, or the lossless WebP of the browser's compact copies ("" when none).
    std::string pictureFile(const std::string& path) const;

    // A texture, or nothing (with a warning) when the path names no picture.
    TexturePtr loadTexture(const std::string& path);
    std::optional<std::string> loadText(const std::string& pathWithExtension) const;
    // The path a cached texture was loaded from; empty for a texture made at run time.
    std::string pathOf(const Texture* texture) const;

    // Any other kind of resource, with its own loader (sounds, fonts...).
    template <class T>
    std::shared_ptr<T> load(const std::string& path,
                            const std::function<std::shared_ptr<T>(const std::string&)>& loader) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = other_.find(key); it != other_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> r = loader(path);
        if (r) other_[key] = std::const_pointer_cast<std::remove_const_t<T>>(r);
        return r;
    }

    // Pictures of the index drawn before their file had come: each was clear. fillAwaited() reads
    // those whose file is here now into their textures (returns how many); the others keep waiting.
    std::size_t awaitedCount() const;
    std::vector<std::string> awaitedFiles() const;
    int fillAwaited();

    // Drops every cached resource that nothing else holds; returns how many.
    int releaseUnused();
    int cachedCount() const { return static_cast<int>(textures_.size() + other_.size()); }

  private:
    struct Indexed {
        int width = 0, height = 0;
    };
    void readIndex();
    const Indexed* inIndex(const std::string& file) const;

    std::string root_;
    std::unordered_map<std::string, Indexed> index_;  // by path from the root, with its extension
    // Shared with the decoders (which may outlive the resources and run on worker threads).
    struct Awaited {
        std::mutex mutex;
        std::vector<std::pair<std::weak_ptr<Texture>, std::string>> pictures;  // with their file
    };
    std::shared_ptr<Awaited> awaited_ = std::make_shared<Awaited>();
    std::map<std::string, TexturePtr> textures_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> other_;
};

// The folder of the baked resources: $VARNIQUE_RES_DIR, else res/ beside the executable, else
// ../share/varnique from it (an installed game), else the build's own folder.
std::string defaultResourceRoot();

}  // namespace eng
