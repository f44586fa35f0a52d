#pragma once

#include <optional>
#include <string_view>

#include "game/catalogue/cell_number.hpp"

namespace varnique {

// A character's number as her button and the manager spell it ("1".."4"); nothing when the text
// is not a whole decimal number.
inline std::optional<int> characterNumber(std::string_view text) {
    int n = 0;
    if (!readCellNumber(text, n)) return std::nullopt;
    return n;
}

}  // namespace varnique
