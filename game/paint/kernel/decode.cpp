/*
 * Converts raw images into the byte buffers that brushes and patterns are stamped from. Every
 * channel goes through one shared lookup table, and the two decoders differ only in the order they
 * write pixels. An unreadable image yields an empty buffer, which the brush and pattern readers
 * return with all sizes left at 0.
 */
#include "game/paint/kernel/decode.hpp"

namespace varnique::paint {

namespace {

bool readable(const Image& image) {
    // A side that is not positive gives 0, and a size too large for size_t gives its maximum, so
    // both are refused here.
    const std::size_t n = bufferSize(image.width, image.height);
    return n > 0 && image.rgba.size() >= n;
}

std::array<Byte, 256> buildTable() {
    std::array<Byte, 256> table{};
    for (std::size_t b = 0; b < 256; ++b) table[b] = decodeValue(float(b) / 255.0f);
    return table;
}

}  // namespace

Byte decodeValue(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;  // also NaN
    // Limits large values and infinity before the int cast; 0.5 scales to 127.5 and is stored as
    // 127.
    if (scaled >= 255.0f) return 255;
    return Byte(int(scaled));
}

const std::array<Byte, 256>& decodeTable() {
    // Built on the first call and shared afterwards; C++ makes this initialization thread-safe.
    static const std::array<Byte, 256> kTable = buildTable();
    return kTable;
}

Buffer decodeRows(const Image& image) {
    if (!readable(image)) return {};
    const auto& table = decodeTable();
    Buffer out(bufferSize(image.width, image.height));
    // Bounded by the output size, so surplus source bytes are ignored.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = table[image.rgba[i]];
    return out;
}

Buffer decodeColumns(const Image& image) {
    if (!readable(image)) return {};
    const auto& table = decodeTable();
    const std::size_t w = std::size_t(image.width), h = std::size_t(image.height);
    Buffer out(bufferSize(image.width, image.height));
    std::size_t o = 0;
    for (std::size_t x = 0; x < w; ++x) {
        for (std::size_t y = 0; y < h; ++y) {
            // The source stays row by row while o just advances: in a 2 x 3 image, pixel (1, 0) is
            // read from byte 4 and written at byte 12.
            const Byte* src = image.rgba.data() + (y * w + x) * 4;
            for (int k = 0; k < 4; ++k) out[o++] = table[src[k]];
        }
    }
    return out;
}

DecodedBrush readCustomBrush(const Image& brush, int texWidth, int texHeight) {
    DecodedBrush out;
    out.bytes = decodeRows(brush);
    if (out.bytes.empty()) return out;
    out.width = brush.width;
    out.height = brush.height;
    out.widthHalf = brush.width / 2;  // the integer part of width x 0.5 for a positive width
    // Negative when the brush is wider than the canvas: 300 on 256 gives -44.
    out.texWidthMinusWidth = texWidth - brush.width;
    out.texHeightMinusHeight = texHeight - brush.height;
    return out;
}

DecodedPattern readCustomPattern(const Image& pattern) {
    DecodedPattern out;
    out.bytes = decodeColumns(pattern);
    if (out.bytes.empty()) return out;
    out.width = pattern.width;
    out.height = pattern.height;
    return out;
}

}  // namespace varnique::paint
