#include "game/scene/decoration_hand_layout.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

struct RawPlace {
    int index = -1;
    float cx = 0, cy = 0, w = 0, h = 0, angle = 0;
};

}  // namespace

HandLayout parseHandLayout(std::string_view text) {
    HandLayout layout;
    std::vector<std::pair<std::string, RawPlace>> places;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "size") {
            float w = 0, h = 0;
            if (words >> w >> h && w > 0 && h > 0)
                layout.picture = {w, h};
            else
                eng::logWarning("Hand layout: line " + std::to_string(number) + " gives no picture size");
            continue;
        }
        RawPlace p;
        if ((kind != "nail" && kind != "ring") ||
            !(words >> p.index >> p.cx >> p.cy >> p.w >> p.h >> p.angle) || p.index < 0 || p.index > 4 ||
            p.w <= 0 || p.h <= 0) {
            eng::logWarning("Hand layout: line " + std::to_string(number) + " is not read: \"" + line + "\"");
            continue;
        }
        places.emplace_back(kind, p);
    }
    // The size line may come after the places, so the centres are turned around once all is read.
    for (const auto& [kind, p] : places) {
        HandPlace& place = kind == "nail" ? layout.nails[p.index] : layout.rings[p.index];
        place.centre = {p.cx - layout.picture.x / 2, layout.picture.y / 2 - p.cy};
        place.size = {p.w, p.h};
        place.angle = p.angle;
        place.found = true;
    }
    for (int k = 0; k < 5; ++k) {
        if (!layout.nails[k].found)
            eng::logWarning("Hand layout: nail " + std::to_string(k) + " has no place");
        if (!layout.rings[k].found)
            eng::logWarning("Hand layout: ring " + std::to_string(k) + " has no place");
    }
    return layout;
}

HandLayout loadHandLayout(const eng::Resources& resources) {
    std::optional<std::string> text = resources.loadText(kHandLayoutFile);
    if (!text) {
        eng::logError(std::string("Hand layout: ") + kHandLayoutFile +
                      " cannot be read; the nails and rings have no place");
        return parseHandLayout("");
    }
    return parseHandLayout(*text);
}
