#pragma once

#include <cstdint>

namespace varnique {

// What an item would cost in; every item of the catalogue is free.
enum class CurrencyType : std::int32_t { Default = 0 };

}  // namespace varnique
