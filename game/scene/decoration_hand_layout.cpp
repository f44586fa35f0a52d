#include "game/scene/decoration_hand_layout.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace varnique {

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
        HandPlace& place =
            kind == "nail" ? layout.nails[std::size_t(p.index)] : layout.rings[std::size_t(p.index)];
        place.centre = {p.cx - layout.picture.x / 2, layout.picture.y / 2 - p.cy};
        place.size = {p.w, p.h};
        place.angle = p.angle;
        place.found = true;
    }
    for (std::size_t k = 0; k < 5; ++k) {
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

// The `side` square, or the upright box of the turned nail where that is larger, so that every
// part of a slanted nail takes its tap.
eng::Rect nailArea(const HandPlace& nail, float side) {
    const float r = nail.angle * 3.14159265f / 180;
    const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    const float w = std::max(side, nail.size.x * c + nail.size.y * s);
    const float h = std::max(side, nail.size.x * s + nail.size.y * c);
    return {nail.centre.x - w / 2, nail.centre.y - h / 2, w, h};
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool overlapAcross(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w;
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

// Centres for a row of areas `side` wide, none overlapping the next, each as near its wanted
// centre as the row allows (least squares): with u = centre - k * side the row asks u never to
// fall, so runs that would are pooled at their mean.
std::vector<float> rowCentres(const std::vector<float>& wanted, float side) {
    struct Pool {
        float sum;
        int count;
        float mean() const { return sum / float(count); }
    };
    std::vector<Pool> pools;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        pools.push_back({wanted[k] - float(k) * side, 1});
        while (pools.size() > 1 && pools[pools.size() - 2].mean() > pools.back().mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    std::vector<float> centres;
    for (const Pool& p : pools)
        for (int i = 0; i < p.count; ++i) centres.push_back(p.mean() + float(centres.size()) * side);
    return centres;
}

}  // namespace

HandTouchAreas handTouchAreas(const HandLayout& layout, float side) {
    HandTouchAreas a;
    for (std::size_t k = 0; k < 5; ++k) {
        a.nails[k] = nailArea(layout.nails[k], side);
        a.fingers[k] = square(layout.rings[k].centre, side);
    }
    for (std::size_t k = 0; k + 1 < 5; ++k) pushApart(a.nails[k], a.nails[k + 1]);

    // Fingers whose rings stand side by side, closer than `side`, share a row: each keeps the
    // whole width and gives way along it, never shrinking below a fingertip's size.
    std::array<std::size_t, 5> order{0, 1, 2, 3, 4};
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        return layout.rings[i].centre.x < layout.rings[j].centre.x;
    });
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() &&
               std::abs(layout.rings[order[end]].centre.y - layout.rings[order[end - 1]].centre.y) < side)
            ++end;
        std::vector<float> wanted;
        for (std::size_t i = first; i < end; ++i) wanted.push_back(layout.rings[order[i]].centre.x);
        const std::vector<float> centres = rowCentres(wanted, side);
        for (std::size_t i = first; i < end; ++i) a.fingers[order[i]].x = centres[i - first] - side / 2;
        first = end;
    }

    for (std::size_t k = 0; k < 5; ++k) {
        eng::Rect& f = a.fingers[k];
        // A nail it runs into is moved aside when it only grazes the finger's side (the thumb's
        // nail beside the row), else the finger goes below it, keeping its height.
        for (int pass = 0; pass < 2; ++pass)
            for (eng::Rect& n : a.nails) {
                if (!overlap(f, n)) continue;
                const float across = std::min(f.x + f.w, n.x + n.w) - std::max(f.x, n.x);
                const float down = f.y + f.h - n.y;
                if (across < down)
                    n.x += n.center().x < f.center().x ? -across : across;
                else
                    f.y = n.y - f.h;
            }
        // Then up along the finger to the first nail above it: the whole finger takes the ring.
        // (A nail it was just moved below counts as above it, whatever the rounding.)
        const float top = f.y + f.h - 0.5f;
        float reach = f.y + 3 * side;
        for (const eng::Rect& n : a.nails)
            if (overlapAcross(f, n) && n.y >= top) reach = std::min(reach, n.y);
        f.h = reach - f.y;
    }
    // Areas of neighbours that still meet are cut at the middle; on the baked hands none do.
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 5; ++j) {
            eng::Rect left = a.fingers[i], right = a.fingers[j];
            const bool swapped = left.center().x > right.center().x;
            splitAcross(left, right);
            a.fingers[i] = swapped ? right : left;
            a.fingers[j] = swapped ? left : right;
        }
    return a;
}

}  // namespace varnique
