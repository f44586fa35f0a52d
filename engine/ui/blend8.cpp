/*
 * Fills the blend's reciprocal table, adding d - 1 before dividing so that each entry rounds up.
 */
#include "engine/ui/blend8.hpp"

namespace eng::ui {

const std::array<std::uint64_t, BlendOver::kMaxSum + 1> BlendOver::kReciprocals = [] {
    std::array<std::uint64_t, kMaxSum + 1> t{};
    for (std::size_t d = 1; d <= kMaxSum; ++d) t[d] = ((std::uint64_t(1) << kShift) + d - 1) / d;
    return t;
}();

}  // namespace eng::ui
