#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/png.hpp"

namespace eng {

// The pictures the game ships are PNG or, as the browser's compact copies, lossless WebP; a file is
// told by its first bytes, not its name. Nothing (false) when it is neither or is damaged.
[[nodiscard]] std::optional<Image> readPictureFile(const std::string& path);
// The size a picture file declares, from its header alone.
bool readPictureSize(const std::string& path, int& width, int& height);
// WebP bytes as RGBA with row 0 at the bottom, as decodePng gives them; nothing when damaged or
// larger than kMostPictureSide on a side.
[[nodiscard]] std::optional<Image> decodeWebp(std::span<const std::uint8_t> bytes);

}  // namespace eng
