/*
 * Checks the item tables that DataProvider builds: their keys, ids, names, order and sizes. The
 * numbered tables share one test, driven by the rows of kKeyed; colour families, palette and
 * characters have tests of their own. Sizes are compared exactly, so adding an item to a table
 * means changing its number here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/catalogue/data_provider.hpp"

using namespace varnique;

namespace {

// One row for a numbered table. The prefix makes the key and itemName the shown name; they are
// separate because they can differ, as with key "Gem1" and name "Nail Gem".
struct KeyedCase {
    const char* label;
    // A function pointer, so the table is built while the test runs and not when the array is set
    // up.
    ItemDictionary (*build)();
    std::size_t size;
    const char* prefix;
    const char* itemName;
};

const KeyedCase kKeyed[] = {
    {"nails", &DataProvider::getNailsDictionary, 9, "NailShape", "NailShape"},
    {"skin", &DataProvider::getSkinShadesDictionary, 4, "SkinShade", "SkinShade"},
    {"rings", &DataProvider::getRingsDictionary, 14, "Ring", "Ring"},
    {"backgrounds", &DataProvider::getBackgroundsDictionary, 13, "Background", "Background"},
    {"patterns", &DataProvider::getPattrenDictionary, 24, "Pattren", "Nail Pattren"},
    {"gems", &DataProvider::getGemsDictionary, 24, "Gem", "Nail Gem"},
};

TEST(Catalogue, NumberedTablesEnumerateTheirKeysInOrderWithMatchingIds) {
    for (const KeyedCase& c : kKeyed) {
        // Adds the table's label to any failure in this pass, since the same checks run for every
        // row.
        SCOPED_TRACE(c.label);
        ItemDictionary table = c.build();
        ASSERT_EQ(table.size(), c.size);
        int n = 0;
        for (const auto& [key, item] : table) {
            // n follows the order of iteration, so an entry out of place fails: the third gem must
            // have key "Gem3" and id "3".
            ++n;
            EXPECT_EQ(key, c.prefix + std::to_string(n));
            EXPECT_EQ(item, BaseItem(std::to_string(n), c.itemName, CurrencyType::Default, 0));
        }
        // Past the last entry and the table's start at 1 are both absent; lookups never insert.
        EXPECT_EQ(table.find(c.prefix + std::to_string(c.size + 1)), nullptr);
        EXPECT_EQ(table.find(c.prefix + std::string("0")), nullptr);
        EXPECT_THROW(table.at(c.prefix + std::to_string(c.size + 1)), std::out_of_range);
        EXPECT_EQ(table.size(), c.size);
    }
}

TEST(Catalogue, ColourFamiliesInOrderEachWithItsShadesNumberedByPlace) {
    const OrderedMap<ColourFamily> families = DataProvider::getColourFamilies();
    EXPECT_EQ(families.keys(),
              (std::vector<std::string>{"red", "pink", "orange", "yellow", "green", "brown", "blue"}));
    const char* names[] = {"Red", "Pink", "Orange", "Yellow", "Green", "Brown", "Blue"};
    int n = 0;
    for (const auto& [key, family] : families) {
        SCOPED_TRACE(key);
        // Families are numbered from 1 but their shades from 0: red has id "1" and its shades run
        // from "0" to "7". Code that turns a shade's id into a place needs no shift.
        EXPECT_EQ(family.item, BaseItem(std::to_string(n + 1), std::string(names[n]) + " Shades",
                                        CurrencyType::Default, 0));
        ASSERT_EQ(family.shades.size(), 8u);
        for (std::size_t i = 0; i < family.shades.size(); ++i)
            EXPECT_EQ(family.shades[i].item,
                      BaseItem(std::to_string(i), std::string(names[n]) + " Color Shade",
                               CurrencyType::Default, 0));
        ++n;
    }
    // Keys are matched by case, so neither the shown name nor capitals find a family.
    EXPECT_EQ(families.find("Red"), nullptr);
    EXPECT_FALSE(families.contains("BLUE"));
}

TEST(Catalogue, ColoursAreFoundByFamilyAndPlaceAndNothingOutsideThem) {
    const Catalogue c = DataProvider::getCatalogue();
    ASSERT_EQ(c.palette.size(), 32u);
    // The colours are compared exactly, so the expected values use the same division by 255: 0xD2
    // is 210, about 0.82.
    EXPECT_EQ(*c.paletteColour(0), (eng::Color{0xD2 / 255.0f, 0x04 / 255.0f, 0x2D / 255.0f, 1}));
    EXPECT_EQ(*c.paletteColour(31), (eng::Color{0x1E / 255.0f, 0x5B / 255.0f, 0x3A / 255.0f, 1}));
    EXPECT_EQ(*c.shadeColour("green", 3), c.colourFamilies.at("green").shades[3].colour);
    // An index outside 0 to 31 gives null and does not throw, so a caller must check before
    // reading through the pointer.
    EXPECT_EQ(c.paletteColour(-1), nullptr);
    EXPECT_EQ(c.paletteColour(32), nullptr);
    EXPECT_EQ(c.shadeColour("green", 8), nullptr);
    EXPECT_EQ(c.shadeColour("green", -1), nullptr);
    EXPECT_EQ(c.shadeColour("purple", 0), nullptr);
}

TEST(Catalogue, CharactersByPosition) {
    ItemList characters = DataProvider::getCharactersList();
    ASSERT_EQ(characters.size(), 4u);
    const char* names[] = {"Zinnelle", "Violet", "Bella", "Emma"};
    // Places start at 0 and ids at 1, so the character at place 0 has id "1".
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(characters[i], BaseItem(std::to_string(i + 1), names[i], CurrencyType::Default, 0));
}

TEST(Catalogue, EachBuildIsANewTable) {
    ItemDictionary a = DataProvider::getGemsDictionary();
    ItemDictionary b = DataProvider::getGemsDictionary();
    // Changes one table only; if the builds shared their data, the edit would show up in b.
    a.insert("Gem1", BaseItem("x", "changed", CurrencyType::Default, 5));
    EXPECT_EQ(b.at("Gem1").itemName, "Nail Gem");
    EXPECT_EQ(a.keys(), b.keys());  // a key inserted again keeps its place
}

}  // namespace
