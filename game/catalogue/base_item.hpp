#pragma once

#include <string>
#include <utility>

#include "game/catalogue/currency_type.hpp"

namespace varnique {

// One item the player can pick: a nail shape, a shade, a gem, a character...
class BaseItem {
  public:
    std::string id;
    std::string itemName;
    CurrencyType currencyType = CurrencyType::Default;
    float price = 0;

    BaseItem() = default;
    BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price)
        : id(std::move(id)), itemName(std::move(itemName)), currencyType(currencyType), price(price) {}

    friend bool operator==(const BaseItem&, const BaseItem&) = default;
};

}  // namespace varnique
