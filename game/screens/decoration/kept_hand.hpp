#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace varnique {

// The hand a child is decorating, as it is kept in the data folder between runs: the choices by
// resource path, each painted nail as a PNG of its own texture, and each gem placed relative to
// its nail, so the hand comes back the same at any screen size.
struct KeptGem {
    std::string picture;  // resource path, "Gems/Gem3"
    // Position and size as fractions of the nail's width and height; the gem's own scale and turn.
    float x = 0, y = 0, width = 0, height = 0;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

struct KeptNail {
    std::string paintPicture;         // a resource path when the nail shows an unchanged picture
    std::vector<std::uint8_t> paint;  // otherwise its paint as PNG bytes; both empty: as laid out
    std::string pattern;
    std::vector<KeptGem> gems;
};

struct KeptHand {
    std::string character;
    std::string shape, skin, background;
    std::array<std::string, 5> rings;
    std::array<KeptNail, 5> nails;
};

// The text of a kept hand, and back; a text that is not one gives nothing and says where. Gems
// beyond the most a nail holds are left out, with one warning.
std::string writeKeptHand(const KeptHand& hand);
std::optional<KeptHand> readKeptHand(std::string_view text, std::string& why);

// A resource path the kept hand may name: "Folder/Name" of letters, digits and '_'.
bool isKeptPicturePath(const std::string& path);

// The kept hand in the world's data folder.
namespace kept_hand {

inline constexpr const char* kFileName = "KeptHand.txt";
// Far above five painted nails; a larger file is not ours.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

// The stored hand; nothing when there is none, or when it cannot be read (then it is moved
// aside with one warning, so a fresh hand never overwrites it).
std::optional<KeptHand> load(eng::World& world);
// Writes the hand as one whole file; a folder that cannot be written is told once a run.
void store(eng::World& world, const KeptHand& hand);
void drop(eng::World& world);

}  // namespace kept_hand

}  // namespace varnique
