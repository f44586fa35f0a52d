/*
 * Fills the manager's eight lists of polish colours from 0xRRGGBB constants. One helper turns each
 * constant into an opaque float colour and keeps the order, so a colour's place in its list is its
 * index. Each list is assigned whole, so calling this again restores the same contents rather than
 * appending to them.
 */
#include "game/scene/polish_palettes.hpp"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/core/game_manager.hpp"

namespace varnique {

namespace {

std::vector<eng::Color> hex(std::initializer_list<std::uint32_t> rgb) {
    std::vector<eng::Color> out;
    // Splits out red, green and blue and scales each to 0..1: 0xFF8C1A gives 255, 140 and 26, so
    // about 1.0, 0.549 and 0.102. Bits above the low 24 are ignored, and alpha is fixed at 1.
    for (std::uint32_t c : rgb)
        out.push_back({((c >> 16) & 0xff) / 255.0f, ((c >> 8) & 0xff) / 255.0f, (c & 0xff) / 255.0f, 1.0f});
    return out;
}

}  // namespace

void configurePolishPalettes(GameManager& m) {
    // One flat list of 36; the groups exist only in the comments. Nudes start at index 14,
    // shimmers at 18, pastels at 22 and deep shades at 28, so inserting a colour shifts the index
    // of everything after it.
    m.nailPolishColor = hex({
        // a rainbow of polish
        0xD2042D,
        0xFF6F61,
        0xFF8C1A,
        0xFFD92F,
        0x9BE15D,
        0x3EB489,
        0x1FC7C1,
        0x4AA8FF,
        0x2D5BD8,
        0x7B3FBF,
        0xB57EDC,
        0xFF3E9A,
        0xFF85C0,
        0xD6127A,
        // nudes
        0xF6D5D0,
        0xE8C4A8,
        0xC89F84,
        0x8E6450,
        // gold, silver, rose gold and copper shimmer
        0xE6C15A,
        0xC9CED6,
        0xE4A29B,
        0xC7743D,
        // pastels
        0xFFD3B5,
        0xFFF3A6,
        0xC8F2DC,
        0xBFE3FF,
        0xDCC8F5,
        0xFFD1E3,
        // deep shades
        0x6E1230,
        0x4B1F4F,
        0x1D2A5C,
        0x1E5B3A,
        0x4A2C1F,
        0x2B0F16,
        0x15151F,
        0xFFFFFF,
    });
    // Each family runs from its lightest shade to its deepest, as the shade cells 0 to 7 do.
    m.redPolishColor = hex({0xFFC2C2, 0xFF9A9A, 0xFF6B6B, 0xF03E3E, 0xD7263D, 0xB3001B, 0x8B0016, 0x5E0B15});
    // Eight entries, as in every family list, to match cells 0 to 7: a missing one would leave the
    // last cell without a colour.
    m.pinkPolishColor = hex({0xFFE0EC, 0xFFC2DA, 0xFF9EC7, 0xFF75B0, 0xF74C98, 0xE0237F, 0xB8106A, 0x7E0B4E});
    m.orangePolishColor =
        hex({0xFFE3C7, 0xFFCB94, 0xFFB066, 0xFF9438, 0xFF7A1A, 0xE8630A, 0xBF4E06, 0x8A3804});
    m.yellowPolishColor =
        hex({0xFFF9D6, 0xFFF2A8, 0xFFE97A, 0xFFDD4A, 0xFFD21F, 0xF2BE00, 0xD9A600, 0xA67C00});
    m.greenPolishColor =
        hex({0xDFF7D8, 0xB9EFAE, 0x8FE08A, 0x5FCB6A, 0x34B458, 0x1E9646, 0x137536, 0x0B5227});
    m.brownPolishColor =
        hex({0xF3DCC8, 0xE2BE9F, 0xCFA07A, 0xB8825A, 0x9C6641, 0x7F4F30, 0x623A22, 0x432616});
    m.bluePolishColor = hex({0xDDF0FF, 0xB5DEFF, 0x86C7FF, 0x58ADFA, 0x2F8FEA, 0x1D6FD0, 0x1653A6, 0x0E3673});
}

}  // namespace varnique
