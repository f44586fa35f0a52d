#pragma once

#include <cstdint>

// What an item would cost in; every item of the catalogue is free.
enum class CurrencyType : std::int32_t { Default = 0 };
