#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// A character's number as her button and the manager spell it ("1".."4"); nothing when the text
// is not a whole decimal number.
inline std::optional<int> characterNumber(std::string_view text) {
    int n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}
