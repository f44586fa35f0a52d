/*
 * Builds the game's built-in catalogue from constants, with every item at price zero. The numbered
 * tables come from one helper that makes keys and ids from a counter, while polish families and
 * the palette are written as packed RGB values and converted to float colours. Insertion order is
 * what the screens show, and positions serve as shade and palette indices, so reordering a table
 * changes what an index means.
 */
#include "game/catalogue/data_provider.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace varnique {

namespace {

// "Prefix1" .. "PrefixN", ids "1" .. "N", one shared display name.
ItemDictionary numbered(const std::string& prefix, int count, const std::string& itemName) {
    ItemDictionary table;
    // Counts from 1, unlike the shades below. The table keeps insertion order, so "Ring10" follows
    // "Ring9" and is not sorted in next to "Ring1".
    for (int i = 1; i <= count; ++i) {
        std::string id = std::to_string(i);
        table.insert(prefix + id, BaseItem(id, itemName, CurrencyType::Default, 0));
    }
    return table;
}

eng::Color fromHex(std::uint32_t rgb) {
    // Takes red from the top byte, then green, then blue, and scales each to 0..1 with full alpha:
    // 0xFF8C1A becomes 255/255 = 1, 140/255 = about 0.55 and 26/255 = about 0.10.
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1.0f};
}

// A family's shades, lightest first, each numbered by its place (the id) and named after the family.
std::vector<Shade> shades(const std::string& itemName, const std::array<std::uint32_t, 8>& colours) {
    std::vector<Shade> out;
    out.reserve(colours.size());
    // The id is the size of the list before the shade is added, so the ids run from "0" to "7" and
    // agree with the index that Catalogue::shadeColour takes.
    for (std::uint32_t rgb : colours)
        out.push_back(
            {BaseItem(std::to_string(out.size()), itemName, CurrencyType::Default, 0), fromHex(rgb)});
    return out;
}

}  // namespace

ItemDictionary DataProvider::getNailsDictionary() {
    return numbered("NailShape", 9, "NailShape");
}
ItemDictionary DataProvider::getSkinShadesDictionary() {
    return numbered("SkinShade", 4, "SkinShade");
}
ItemDictionary DataProvider::getRingsDictionary() {
    return numbered("Ring", 14, "Ring");
}
ItemDictionary DataProvider::getBackgroundsDictionary() {
    return numbered("Background", 13, "Background");
}

// The prefix, spelled as it is, becomes part of every key from "Pattren1" to "Pattren24". Anything
// that looks a pattern up by key depends on this exact spelling.
ItemDictionary DataProvider::getPattrenDictionary() {
    return numbered("Pattren", 24, "Nail Pattren");
}
ItemDictionary DataProvider::getGemsDictionary() {
    return numbered("Gem", 24, "Nail Gem");
}

OrderedMap<ColourFamily> DataProvider::getColourFamilies() {
    // Each row must fill all eight colours: a ninth would not compile, but a shorter row is padded
    // with zeros, which fromHex turns into opaque black shades.
    const struct {
        const char* key;
        const char* name;
        const char* shadeName;
        std::array<std::uint32_t, 8> colours;
    } families[] = {
        {"red",
         "Red Shades",
         "Red Color Shade",
         {0xFFC2C2, 0xFF9A9A, 0xFF6B6B, 0xF03E3E, 0xD7263D, 0xB3001B, 0x8B0016, 0x5E0B15}},
        {"pink",
         "Pink Shades",
         "Pink Color Shade",
         {0xFFE0EC, 0xFFC2DA, 0xFF9EC7, 0xFF75B0, 0xF74C98, 0xE0237F, 0xB8106A, 0x7E0B4E}},
        {"orange",
         "Orange Shades",
         "Orange Color Shade",
         {0xFFE3C7, 0xFFCB94, 0xFFB066, 0xFF9438, 0xFF7A1A, 0xE8630A, 0xBF4E06, 0x8A3804}},
        {"yellow",
         "Yellow Shades",
         "Yellow Color Shade",
         {0xFFF9D6, 0xFFF2A8, 0xFFE97A, 0xFFDD4A, 0xFFD21F, 0xF2BE00, 0xD9A600, 0xA67C00}},
        {"green",
         "Green Shades",
         "Green Color Shade",
         {0xDFF7D8, 0xB9EFAE, 0x8FE08A, 0x5FCB6A, 0x34B458, 0x1E9646, 0x137536, 0x0B5227}},
        {"brown",
         "Brown Shades",
         "Brown Color Shade",
         {0xF3DCC8, 0xE2BE9F, 0xCFA07A, 0xB8825A, 0x9C6641, 0x7F4F30, 0x623A22, 0x432616}},
        {"blue",
         "Blue Shades",
         "Blue Color Shade",
         {0xDDF0FF, 0xB5DEFF, 0x86C7FF, 0x58ADFA, 0x2F8FEA, 0x1D6FD0, 0x1653A6, 0x0E3673}},
    };
    OrderedMap<ColourFamily> table;
    int id = 1;
    // Family ids follow the row order from 1, so "red" gets "1" and "blue" gets "7". A row put in
    // the middle renumbers the families after it, while their keys stay the same.
    for (const auto& f : families)
        table.insert(f.key, {BaseItem(std::to_string(id++), f.name, CurrencyType::Default, 0),
                             shades(f.shadeName, f.colours)});
    return table;
}

std::vector<eng::Color> DataProvider::getPolishPalette() {
    // A rainbow of polish; nudes; gold, silver, rose gold and copper shimmer; pastels; deep shades.
    const std::uint32_t colours[] = {0xD2042D, 0xFF6F61, 0xFF8C1A, 0xFFD92F, 0x9BE15D, 0x3EB489, 0x1FC7C1,
                                     0x4AA8FF, 0x2D5BD8, 0x7B3FBF, 0xB57EDC, 0xFF3E9A, 0xFF85C0, 0xD6127A,
                                     0xF6D5D0, 0xE8C4A8, 0xC89F84, 0x8E6450, 0xE6C15A, 0xC9CED6, 0xE4A29B,
                                     0xC7743D, 0xFFD3B5, 0xFFF3A6, 0xC8F2DC, 0xBFE3FF, 0xDCC8F5, 0xFFD1E3,
                                     0x6E1230, 0x4B1F4F, 0x1D2A5C, 0x1E5B3A};
    std::vector<eng::Color> palette;
    // A colour's place becomes its cell index, here 0 to 31 for the 32 entries. Adding at the end
    // keeps the existing indices; inserting earlier shifts those behind it.
    for (std::uint32_t rgb : colours) palette.push_back(fromHex(rgb));
    return palette;
}

// Returns an independent copy by value, so a caller may change its catalogue without affecting
// another. A new table has to be assigned here as well, or it stays empty in the catalogue.
Catalogue DataProvider::getCatalogue() {
    Catalogue c;
    c.nailShapes = getNailsDictionary();
    c.skinShades = getSkinShadesDictionary();
    c.rings = getRingsDictionary();
    c.backgrounds = getBackgroundsDictionary();
    c.colourFamilies = getColourFamilies();
    c.palette = getPolishPalette();
    c.patterns = getPattrenDictionary();
    c.gems = getGemsDictionary();
    c.characters = getCharactersList();
    return c;
}

// A plain list without keys: a character is told apart by its id, "1" to "4", which here is one
// more than its position.
ItemList DataProvider::getCharactersList() {
    return {BaseItem("1", "Zinnelle", CurrencyType::Default, 0),
            BaseItem("2", "Violet", CurrencyType::Default, 0),
            BaseItem("3", "Bella", CurrencyType::Default, 0),
            BaseItem("4", "Emma", CurrencyType::Default, 0)};
}

}  // namespace varnique
