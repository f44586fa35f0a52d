#pragma once

#include <vector>

#include "game/catalogue/catalogue.hpp"

namespace varnique {

// Builds the catalogue: each call returns a new table, equal to the last one built.
class DataProvider {
  public:
    static ItemDictionary GetNailsDictionary();
    static ItemDictionary GetSkinShadesDictionary();
    static ItemDictionary GetRingsDictionary();
    static ItemDictionary GetBackgroundsDictionary();
    static ItemDictionary GetPattrenDictionary();
    static ItemDictionary GetGemsDictionary();
    static ItemList GetCharactersList();
    // Red, pink, orange, yellow, green, brown and blue, each with its eight shades.
    static OrderedMap<ColourFamily> GetColourFamilies();
    // The polish palette, one colour a cell.
    static std::vector<eng::Color> GetPolishPalette();
    // Every table above, as the screens list them.
    static Catalogue GetCatalogue();
};

}  // namespace varnique
