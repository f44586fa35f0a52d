#pragma once

#include <vector>

#include "game/catalogue/catalogue.hpp"

namespace varnique {

// Builds the catalogue: each call returns a new table, equal to the last one built.
class DataProvider {
  public:
    static ItemDictionary getNailsDictionary();
    static ItemDictionary getSkinShadesDictionary();
    static ItemDictionary getRingsDictionary();
    static ItemDictionary getBackgroundsDictionary();
    static ItemDictionary getPattrenDictionary();
    static ItemDictionary getGemsDictionary();
    static ItemList getCharactersList();
    // Red, pink, orange, yellow, green, brown and blue, each with its eight shades.
    static OrderedMap<ColourFamily> getColourFamilies();
    // The polish palette, one colour a cell.
    static std::vector<eng::Color> getPolishPalette();
    // Every table above, as the screens list them.
    static Catalogue getCatalogue();
};

}  // namespace varnique
