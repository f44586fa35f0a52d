#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class FilterMode { Point = 0, Bilinear = 1 };

// A rectangle of whole pixels of a texture, from its bottom row (row 0) up.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // The smallest rectangle holding both (an empty one holds nothing).
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
enum class WrapMode { Repeat = 0, Clamp = 1 };

// A picture kept in CPU memory as RGBA8, bytes R, G, B, A, readable and writable. Row 0 is the
// BOTTOM row of the picture: y grows upwards like texture coordinates, so a texture
// coordinate (u, v) falls on pixel (u * width, v * height). The renderer keeps a GPU copy
// and uploads again whenever `version` changes.
class Texture {
  public:
    Texture(int width, int height, std::string name = {});
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    // A picture whose pixels are decoded when first used (width * height * 4 bytes, or nothing when
    // the source turns out damaged: then it is clear, with one warning). Until it is modified, its
    // pixels may be let go again and decoded anew when needed.
    using Decoder = std::function<std::optional<std::vector<std::uint8_t>>()>;
    Texture(int width, int height, Decoder decode, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // Writing through data() counts as changing every pixel at the next apply().
    std::vector<std::uint8_t>& data() {
        load();
        known_ = false;
        pristine_ = false;
        return data_;
    }
    const std::vector<std::uint8_t>& data() const {
        load();
        return data_;
    }

    // Decoded pixels are in memory (always, for a texture not made from a decoder).
    bool loaded() const { return !decode_; }
    void load() const {
        if (decode_) finishLoad(decode_());
    }
    // Decodes every texture of `textures` that waits for it, on worker threads.
    static void loadAll(std::span<const Texture* const> textures);
    // Lets the decoded pixels go while they are as decoded (the renderer holds its copy); they are
    // decoded again on the next use. False when they must stay.
    bool releasePixels() const;

    // Per-pixel read as floats in 0..1 (byte / 255).
    Color pixel(int x, int y) const;
    Color32 pixel32(int x, int y) const;
    void setPixel32(int x, int y, Color32 c);
    // Replaces the raw data; a buffer of the wrong size is refused (returns false). The next apply()
    // knows which pixels differ, so only they are uploaded again.
    bool loadRawData(const std::uint8_t* bytes, std::size_t size);
    // Marks the CPU pixels as changed, so the GPU copy is refreshed before the next draw: those that
    // loadRawData() and setPixel32() changed since the last apply(), else all of them.
    void apply();
    // Marks only `changed` as changed (the rest of the GPU copy and of any composite stays).
    void applyRect(PixelRect changed);
    // The pixels changed after `version` was seen, as one rectangle; the whole texture when that is
    // no longer known.
    PixelRect changedSince(std::uint64_t version) const;
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    // The texels that are not fully clear, as the source decodes them (empty: all clear); the whole
    // picture when that is not known (not decoded yet, or written to since).
    PixelRect visibleBounds() const { return pristine_ && visibleKnown_ ? visible_ : bounds(); }

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    std::shared_ptr<Texture> clone(const std::string& name = {}) const;

    // Called with a texture's id when it is destroyed (renderers drop their GPU copy).
    using DestroyListener = void (*)(std::uint64_t id, void* user);
    static void addDestroyListener(DestroyListener fn, void* user);
    static void removeDestroyListener(DestroyListener fn, void* user);

  private:
    void finishLoad(std::optional<std::vector<std::uint8_t>> pixels) const;

    int width_, height_;
    std::string name_;
    mutable std::vector<std::uint8_t> data_;
    mutable Decoder decode_;
    bool pristine_ = false;  // the pixels are as the source decodes them
    mutable bool visibleKnown_ = false;
    mutable PixelRect visible_;
    Decoder source_;  // kept to decode again after releasePixels()
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    // What changed since the last apply() (or since it was made), while only loadRawData() and
    // setPixel32() wrote.
    bool known_ = true;
    PixelRect pending_;
    // The rectangles of the last versions, newest last (version_ - n + 1 ... version_).
    static constexpr int kHistory = 8;
    PixelRect history_[kHistory];
    int historySize_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
