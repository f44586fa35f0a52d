/*
 * Builds the fixed catalogue tables in code, with a price of 0 and the default currency
 * throughout. Two helpers do the repeated work: one fills tables with numbered keys, the other
 * makes lists of eight shades. The dictionaries enumerate in insertion order, so the order of the
 * inserts here is the order a reader of the table sees.
 */
#include "game/catalogue/data_provider.hpp"

#include <string>

namespace varnique {

namespace {

// "Prefix1" .. "PrefixN", ids "1" .. "N", one shared display name.
ItemDictionary numbered(const std::string& prefix, int count, const std::string& itemName) {
    ItemDictionary table;
    for (int i = 1; i <= count; ++i) {
        std::string id = std::to_string(i);
        // The key carries the prefix and the id does not: prefix "Ring" with count 14 gives the
        // keys "Ring1" to "Ring14" and the ids "1" to "14". A count below 1 gives an empty table.
        table.insert(prefix + id, BaseItem(id, itemName, CurrencyType::Default, 0));
    }
    return table;
}

// Eight shades at positions 0 to 7, the position being the id.
ItemList shades(const std::string& itemName) {
    ItemList list;
    // Ids start at 0 here, unlike in numbered, so an id read as a number indexes the list
    // directly: id "3" is list[3].
    for (int i = 0; i < 8; ++i) list.emplace_back(std::to_string(i), itemName, CurrencyType::Default, 0);
    return list;
}

}  // namespace

ItemDictionary DataProvider::GetNailsDictionary() {
    return numbered("NailShape", 9, "NailShape");
}
ItemDictionary DataProvider::GetSkinShadesDictionary() {
    return numbered("SkinShade", 4, "SkinShade");
}
ItemDictionary DataProvider::GetRingsDictionary() {
    return numbered("Ring", 14, "Ring");
}
ItemDictionary DataProvider::GetBackgroundsDictionary() {
    return numbered("Background", 13, "Background");
}

ItemDictionary DataProvider::GetNaiColorDictionary() {
    ItemDictionary table;
    const char* families[][2] = {{"red", "Red Shades"},       {"pink", "Pink Shades"},
                                 {"orange", "Orange Shades"}, {"yellow", "Yellow Shades"},
                                 {"green", "Green Shades"},   {"brown", "Brown Shades"},
                                 {"blue", "Blue Shades"}};
    int id = 1;
    // The id follows the row order, "1" for red up to "7" for blue, so a row added in the middle
    // shifts the ids of the rows after it.
    for (auto& [key, name] : families)
        table.insert(key, BaseItem(std::to_string(id++), name, CurrencyType::Default, 0));
    return table;
}

ItemList DataProvider::GetRedShadesList() {
    return shades("Red Color Shade");
}
ItemList DataProvider::GetPinkShadesList() {
    return shades("Pink Color Shade");
}
ItemList DataProvider::GetOrangeShadesList() {
    return shades("Orange Color Shade");
}
ItemList DataProvider::GetYellowShadesList() {
    return shades("Yellow Color Shade");
}
ItemList DataProvider::GetGreenShadesList() {
    return shades("Green Color Shade");
}
ItemList DataProvider::GetBrownShadesList() {
    return shades("Brown Color Shade");
}
ItemList DataProvider::GetBlueShadesList() {
    return shades("Blue Color Shade");
}

ItemDictionary DataProvider::GetPattrenDictionary() {
    // Lookups must use the key spelling "Pattren1" to "Pattren24"; the display name has a space
    // and is no key.
    return numbered("Pattren", 24, "Nail Pattren");
}
ItemDictionary DataProvider::GetGemsDictionary() {
    return numbered("Gem", 24, "Nail Gem");
}

ItemList DataProvider::GetCharactersList() {
    // The id is the position plus one: the entry at index 0 has id "1", so an id must be lowered
    // by one before it indexes this list.
    return {BaseItem("1", "Zinnelle", CurrencyType::Default, 0),
            BaseItem("2", "Violet", CurrencyType::Default, 0),
            BaseItem("3", "Bella", CurrencyType::Default, 0),
            BaseItem("4", "Emma", CurrencyType::Default, 0)};
}

}  // namespace varnique
