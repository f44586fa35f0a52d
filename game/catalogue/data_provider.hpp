/*
 * Offers the catalogue as static functions that return tables by value, so a caller needs no
 * object and owns what it gets. Dictionaries are looked up by text key, lists are read by
 * position.
 */
#pragma once

#include <vector>

#include "game/catalogue/base_item.hpp"
#include "game/catalogue/ordered_map.hpp"

namespace varnique {

using ItemDictionary = OrderedMap<BaseItem>;
using ItemList = std::vector<BaseItem>;

// Builds the catalogue: each call returns a new table, equal to the last one built.
class DataProvider {
  public:
    static ItemDictionary GetNailsDictionary();
    static ItemDictionary GetSkinShadesDictionary();
    static ItemDictionary GetRingsDictionary();
    static ItemDictionary GetBackgroundsDictionary();
    // Keyed by colour words such as "red", not by numbered keys.
    static ItemDictionary GetNaiColorDictionary();
    // In the seven shade lists the id equals the position, from "0" to "7".
    static ItemList GetRedShadesList();
    static ItemList GetPinkShadesList();
    static ItemList GetOrangeShadesList();
    static ItemList GetYellowShadesList();
    static ItemList GetGreenShadesList();
    static ItemList GetBrownShadesList();
    static ItemList GetBlueShadesList();
    static ItemDictionary GetPattrenDictionary();
    static ItemDictionary GetGemsDictionary();
    // Character ids start at "1", one above the position.
    static ItemList GetCharactersList();
};

}  // namespace varnique
