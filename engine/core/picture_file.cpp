/*
 * Reads a picture of either kind into RGBA pixels with the bottom row first. The kind is taken
 * from the leading bytes: a RIFF container marked WEBP goes to libwebp, and everything else goes
 * to the PNG decoder, which refuses what it cannot read. Asking only for the size works the other
 * way round, trying PNG first and then a short prefix of the file as WebP.
 */
#include "engine/core/picture_file.hpp"

#include <webp/decode.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {

namespace {

bool isWebp(const std::uint8_t* b, std::size_t n) {
    return n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0;
}

// Gives at most `most` bytes. A shorter file gives a shorter vector, because the buffer is cut to
// what the read really delivered.
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path, std::size_t most) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(most);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(most));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

}  // namespace

std::optional<Image> decodeWebp(std::span<const std::uint8_t> bytes) {
    int w = 0, h = 0;
    if (!isWebp(bytes.data(), bytes.size()) || !WebPGetInfo(bytes.data(), bytes.size(), &w, &h))
        return std::nullopt;
    // Tested before the buffer is sized, so the declared size can ask for 8192 * 8192 * 4 bytes
    // (256 MiB) at most.
    if (w > kMostPictureSide || h > kMostPictureSide) return std::nullopt;
    Image out;
    out.width = w;
    out.height = h;
    out.channels = 4;
    const std::size_t stride = std::size_t(w) * 4;
    out.data.resize(stride * std::size_t(h));
    // The file's top row first, then turned over: row 0 is the bottom row.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), out.data.data(), out.data.size(), int(stride)))
        return std::nullopt;
    // Swaps rows from both ends towards the middle: with 5 rows, 0 with 4 and 1 with 3, while row
    // 2 stays.
    for (std::size_t top = 0, bottom = std::size_t(h) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(out.data.begin() + long(top * stride), out.data.begin() + long((top + 1) * stride),
                         out.data.begin() + long(bottom * stride));
    return out;
}

std::optional<Image> readPictureFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (isWebp(bytes.data(), bytes.size())) return decodeWebp(bytes);
    return decodePng(bytes);
}

bool readPictureSize(const std::string& path, int& width, int& height) {
    // Most are PNG (all on the desktop), read by libpng from their header; a WebP's size is in its
    // first chunk's header, which 30 bytes hold for every kind.
    if (readPngSize(path, width, height)) return true;
    const auto head = readBytes(path, 64);
    int w = 0, h = 0;
    if (!head || !isWebp(head->data(), head->size()) || !WebPGetInfo(head->data(), head->size(), &w, &h))
        return false;
    // The outputs are written only once the header has parsed.
    width = w;
    height = h;
    return w > 0 && h > 0;
}

}  // namespace eng
