#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/catalogue/base_item.hpp"
#include "game/catalogue/ordered_map.hpp"

namespace varnique {

using ItemDictionary = OrderedMap<BaseItem>;
using ItemList = std::vector<BaseItem>;

// One shade of a polish family: its item, numbered by its place in the family, and what it paints.
struct Shade {
    BaseItem item;
    eng::Color colour;

    friend bool operator==(const Shade&, const Shade&) = default;
};

// A family of polish: its bottle on the colour list and its shades, from the lightest to the deepest.
struct ColourFamily {
    BaseItem item;
    std::vector<Shade> shades;

    friend bool operator==(const ColourFamily&, const ColourFamily&) = default;
};

// Everything the screens offer, in the order they offer it: every list on a screen is built from
// its table here, so an item added to a table shows in its list. A keyed table's key names the
// item's picture in its folder ("NailShapes/NailShape3"), and kept hands name their choices so.
struct Catalogue {
    ItemDictionary nailShapes;
    ItemDictionary skinShades;
    ItemDictionary rings;
    ItemDictionary backgrounds;
    // Keyed by the family's name: its bottle's sprite is "family_<key>".
    OrderedMap<ColourFamily> colourFamilies;
    // The polish palette's colours; its cells are named by their place.
    std::vector<eng::Color> palette;
    ItemDictionary patterns;
    ItemDictionary gems;
    ItemList characters;

    // The colour of palette cell `index`, or none.
    const eng::Color* paletteColour(int index) const;
    // The colour of shade `index` of the family under `family`, or none.
    const eng::Color* shadeColour(const std::string& family, int index) const;
};

}  // namespace varnique
