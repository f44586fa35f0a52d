/*
 * Fills the manager's eight polish palettes from the data provider, one taken as it comes and
 * seven picked out of the colour families by key.
 */
#include "game/scene/polish_palettes.hpp"

#include <vector>

#include "game/catalogue/data_provider.hpp"
#include "game/core/game_manager.hpp"

namespace varnique {

namespace {

// Keeps only each shade's colour, in the family's own order; a family without shades gives an
// empty palette.
std::vector<eng::Color> colours(const OrderedMap<ColourFamily>& families, const std::string& key) {
    std::vector<eng::Color> out;
    for (const Shade& s : families.at(key).shades) out.push_back(s.colour);
    return out;
}

}  // namespace

void configurePolishPalettes(GameManager& m) {
    // Fetched once and held here for the seven lookups below, whose keys must match the
    // provider's.
    const OrderedMap<ColourFamily> families = DataProvider::GetColourFamilies();
    m.nailPolishColor = DataProvider::GetPolishPalette();
    m.redPolishColor = colours(families, "red");
    m.pinkPolishColor = colours(families, "pink");
    m.orangePolishColor = colours(families, "orange");
    m.yellowPolishColor = colours(families, "yellow");
    m.greenPolishColor = colours(families, "green");
    m.brownPolishColor = colours(families, "brown");
    m.bluePolishColor = colours(families, "blue");
}

}  // namespace varnique
