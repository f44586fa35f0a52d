/*
 * Looks up colours by position and returns a pointer into the catalogue's own vectors, or null for
 * an unknown family or an index out of range. Replacing or growing those vectors leaves earlier
 * pointers dangling.
 */
#include "game/catalogue/catalogue.hpp"

#include <cstddef>

namespace varnique {

const eng::Color* Catalogue::paletteColour(int index) const {
    return index >= 0 && std::size_t(index) < palette.size() ? &palette[std::size_t(index)] : nullptr;
}

const eng::Color* Catalogue::shadeColour(const std::string& family, int index) const {
    const ColourFamily* f = colourFamilies.find(family);
    if (!f || index < 0 || std::size_t(index) >= f->shades.size()) return nullptr;
    return &f->shades[std::size_t(index)].colour;
}

}  // namespace varnique
