#include "game/scene/decoration_hand_layout.hpp"

#include <algorithm>
#include <cmath>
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

namespace {

eng::Rect square(eng::Vec2 centre, float side) {
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Moves two overlapping rectangles apart along the axis that needs the shorter move, half each.
void pushApart(eng::Rect& a, eng::Rect& b) {
    if (!overlap(a, b)) return;
    const float dx = b.center().x - a.center().x, dy = b.center().y - a.center().y;
    const float needX = (a.w + b.w) / 2 - std::abs(dx), needY = (a.h + b.h) / 2 - std::abs(dy);
    if (needX <= needY) {
        a.x -= std::copysign(needX / 2, dx);
        b.x += std::copysign(needX / 2, dx);
    } else {
        a.y -= std::copysign(needY / 2, dy);
        b.y += std::copysign(needY / 2, dy);
    }
}

// Cuts two overlapping rectangles at the middle of their overlap, across x.
void splitAcross(eng::Rect& left, eng::Rect& right) {
    if (!overlap(left, right)) return;
    if (left.center().x > right.center().x) std::swap(left, right);
    const float cut = (std::max(left.x, right.x) + std::min(left.x + left.w, right.x + right.w)) / 2;
    left.w = cut - left.x;
    right.w = right.x + right.w - cut;
    right.x = cut;
}

}  // namespace

HandTouchAreas handTouchAreas(const HandLayout& layout, float side) {
    HandTouchAreas a;
    for (int k = 0; k < 5; ++k) {
        a.nails[k] = square(layout.nails[k].centre, side);
        a.fingers[k] = square(layout.rings[k].centre, side);
    }
    for (int k = 0; k + 1 < 5; ++k) pushApart(a.nails[k], a.nails[k + 1]);
    for (int k = 0; k < 5; ++k) {
        eng::Rect& f = a.fingers[k];
        // Below every nail it runs into, keeping its height.
        for (int pass = 0; pass < 2; ++pass)
            for (const eng::Rect& n : a.nails)
                if (overlap(f, n)) f.y = n.y - f.h;
    }
    for (int k = 0; k + 1 < 5; ++k) {
        eng::Rect left = a.fingers[k], right = a.fingers[k + 1];
        const bool swapped = left.center().x > right.center().x;
        splitAcross(left, right);
        a.fingers[k] = swapped ? right : left;
        a.fingers[k + 1] = swapped ? left : right;
    }
    return a;
}
