#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/texture.hpp"

namespace eng {

struct Image {
    int width = 0, height = 0;
    int channels = 4;                // 4: RGBA, 3: RGB
    std::vector<std::uint8_t> data;  // row 0 is the bottom row, as in Texture
};

// No picture of the game is near this on a side; one that claims more is refused before its
// pixels are allocated.
inline constexpr int kMostPictureSide = 8192;

// Decodes PNG bytes; nothing on damaged data or on a picture wider or taller than the limits.
[[nodiscard]] std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes,
                                             int mostWidth = kMostPictureSide,
                                             int mostHeight = kMostPictureSide);
[[nodiscard]] std::optional<Image> readPngFile(const std::string& path);
// The size a PNG file declares, read from its header alone; false when it is no PNG.
bool readPngSize(const std::string& path, int& width, int& height);
bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
// Encodes 3- or 4-channel pictures; empty on failure.
std::vector<std::uint8_t> encodePng(const Image& image);
TexturePtr textureFromImage(const Image& image, std::string name = {});
Image imageFromTexture(const Texture& texture);

}  // namespace eng
