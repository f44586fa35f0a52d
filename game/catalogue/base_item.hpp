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
    BaseItem(std::string itemId, std::string name, CurrencyType currency, float itemPrice)
        : id(std::move(itemId)), itemName(std::move(name)), currencyType(currency), price(itemPrice) {}

    friend bool operator==(const BaseItem&, const BaseItem&) = default;
};

}  // namespace varnique
