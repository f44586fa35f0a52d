#pragma once

#include <charconv>
#include <string_view>

namespace varnique {

// Tab, finger, nail, shade, star and character cells are named by their number: the name read
// back as a whole decimal number; false when it is not one.
inline bool readCellNumber(std::string_view text, int& out) {
    int n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    out = n;
    return true;
}

}  // namespace varnique
