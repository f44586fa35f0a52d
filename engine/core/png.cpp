/*
 * Converts between PNG bytes, Image and Texture through libpng's simplified API. Each read begins
 * by parsing the header into a png_image, whose width and height then decide whether the pixels
 * are decoded or only the size is reported. Images keep their bottom row first while PNG stores
 * the top row first, so decoding and encoding both pass a negative stride. A png_image that was
 * begun but not finished has to be freed on each early exit.
 */
#include "engine/core/png.hpp"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes, int mostWidth, int mostHeight) {
    if (bytes.empty()) return std::nullopt;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
    // The limits are raised to 0 before the cast, since a negative one would turn into a huge
    // unsigned number and let everything through. A limit of 0 or less refuses every picture.
    if (img.width > static_cast<png_uint_32>(std::max(mostWidth, 0)) ||
        img.height > static_cast<png_uint_32>(std::max(mostHeight, 0))) {
        png_image_free(&img);
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE and PNG_IMAGE_ROW_STRIDE, which compute from the format. libpng
    // converts palette, grey and RGB files to four channels by it.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.channels = 4;
    out.data.resize(PNG_IMAGE_SIZE(img));
    // A negative stride stores the file's top row last: row 0 becomes the bottom row.
    if (!png_image_finish_read(&img, nullptr, out.data.data(),
                               -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img)), nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> readPngFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodePng(bytes);
}

namespace {

// Shared end of both readPngSize overloads. `begun` is the result of the libpng call made in the
// argument list, which has filled `img` by the time this body runs. When it is false, width and
// height keep their old values.
bool sizeOf(png_image& img, bool begun, int& width, int& height) {
    if (!begun) return false;
    // libpng refuses sides above a million, so both fit an int.
    width = static_cast<int>(img.width);
    height = static_cast<int>(img.height);
    png_image_free(&img);
    return width > 0 && height > 0;
}

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    return sizeOf(img, png_image_begin_read_from_file(&img, path.c_str()), width, height);
}

bool readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    return !bytes.empty() &&
           sizeOf(img, png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()), width, height);
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4)) return {};
    // The encoder reads by width, height and stride and knows nothing of the vector's length, so
    // the two must agree exactly: 2 by 3 pixels in RGB need 18 bytes.
    if (image.data.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                 static_cast<std::size_t>(image.channels))
        return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Negative, so that the last row in memory is written as the file's top row. A picture 100
    // pixels wide in RGBA gives -400.
    png_int_32 stride = -static_cast<png_int_32>(image.width * image.channels);
    png_alloc_size_t size = 0;
    // First pass: it only measures, so that the buffer can be allocated before the second pass
    // writes into it.
    if (!png_image_write_get_memory_size(img, size, 0, image.data.data(), stride, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.data.data(), stride, nullptr)) return {};
    out.resize(size);
    return out;
}

TexturePtr textureFromImage(const Image& image, std::string name) {
    // Four channels are handed over as they are. Anything else is taken as RGB, so the data must
    // hold width * height * 3 bytes, and each pixel gets an alpha of 255.
    if (image.channels == 4)
        return std::make_shared<Texture>(image.width, image.height, image.data, std::move(name));
    auto t = std::make_shared<Texture>(image.width, image.height, std::move(name));
    auto& d = t->data();
    for (std::size_t i = 0,
                     n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
         i < n; ++i) {
        d[i * 4] = image.data[i * 3];
        d[i * 4 + 1] = image.data[i * 3 + 1];
        d[i * 4 + 2] = image.data[i * 3 + 2];
        d[i * 4 + 3] = 255;
    }
    return t;
}

// The image holds its own pixels, so later changes to either side do not reach the other.
Image imageFromTexture(const Texture& texture) {
    return Image{texture.width(), texture.height(), 4, texture.data()};
}

}  // namespace eng
