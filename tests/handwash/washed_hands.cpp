// Compares a character's hand on screen after the wash with her clean hand picture, every pixel of
// the skin, and checks that the dirt showed before it.
//   washed_hands SHOTS_DIR DUMP_FILE RES_DIR CHARACTER
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/png.hpp"

namespace {

constexpr int kTolerance = 4;        // levels per channel
constexpr float kDirtContrast = 30;  // levels of luminance between the dirt and the skin under it
constexpr int kSkinBottom = 926;     // picture rows below are the cuff, under the table's slots
constexpr float kAreaWidth = 640;    // the hand layers' touch area, in picture pixels
constexpr float kAreaDown = 30;      // and how far its centre lies below the picture's

using Rgb = std::array<float, 3>;

// Where the picture lies on the screen: its top-left in screen pixels from the top-left, and
// screen pixels per picture pixel.
struct Placement {
    float x = 0, y = 0, scale = 0;
};

const std::uint8_t* texel(const eng::Image& img, int x, int yFromTop) {
    return &img.data[(std::size_t(img.height - 1 - yFromTop) * std::size_t(img.width) + std::size_t(x)) *
                     std::size_t(img.channels)];
}

// The clean picture as the renderer's linear filter samples it at a screen pixel's centre;
// nothing where the sample touches the hand's edge or the sleeve.
std::optional<Rgb> sample(const eng::Image& pic, Placement p, int sx, int sy) {
    const float u = (float(sx) + 0.5f - p.x) / p.scale - 0.5f;
    const float v = (float(sy) + 0.5f - p.y) / p.scale - 0.5f;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= pic.width || y0 + 1 >= kSkinBottom) return std::nullopt;
    const float fx = u - float(x0), fy = v - float(y0);
    Rgb out{};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const std::uint8_t* t = texel(pic, x0 + i, y0 + j);
            if (t[3] < 255) return std::nullopt;
            const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            for (std::size_t c = 0; c < 3; ++c) out[c] += w * float(t[c]);
        }
    return out;
}

// The hand's touch area from the dump: "... /HandWashPanel/Stage/Hand/Dirt X Y W H".
std::optional<Placement> placement(const std::string& dump) {
    std::ifstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("HandWashPanel/Stage/Hand/Dirt ") == std::string::npos) continue;
        float x, y, w, h;
        if (std::sscanf(line.c_str() + line.rfind("Dirt ") + 5, "%f %f %f %f", &x, &y, &w, &h) != 4) continue;
        const float s = w / kAreaWidth;
        return Placement{x + w / 2 - 450 * s, y + h / 2 - kAreaDown * s - 540 * s, s};
    }
    return std::nullopt;
}

struct Measure {
    long pixels = 0, over = 0;
    float worst = 0, error = 0;
    // Of each pixel that is off, how many levels of luminance it stands from the clean skin there.
    std::vector<float> lumaApart;
    Rgb clean{}, shown{};
};

float luma(const float* c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

Measure compare(const eng::Image& pic, const eng::Image& shot, Placement p) {
    Measure m;
    for (int sy = 0; sy < shot.height; ++sy)
        for (int sx = 0; sx < shot.width; ++sx) {
            const std::optional<Rgb> want = sample(pic, p, sx, sy);
            if (!want) continue;
            const std::uint8_t* got = texel(shot, sx, sy);
            float d = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const float e = std::abs((*want)[c] - float(got[c]));
                d = std::max(d, e);
                m.error += e;
                m.clean[c] += (*want)[c];
                m.shown[c] += float(got[c]);
            }
            ++m.pixels;
            m.worst = std::max(m.worst, d);
            if (d > float(kTolerance)) {
                ++m.over;
                const float shown[3] = {float(got[0]), float(got[1]), float(got[2])};
                m.lumaApart.push_back(std::abs(luma(shown) - luma(want->data())));
            }
        }
    for (std::size_t c = 0; c < 3; ++c) {
        m.clean[c] /= float(std::max(1L, m.pixels));
        m.shown[c] /= float(std::max(1L, m.pixels));
    }
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: washed_hands SHOTS_DIR DUMP_FILE RES_DIR CHARACTER\n");
        return 2;
    }
    const std::string shots = argv[1], n = argv[4];
    const auto pic = eng::readPngFile(std::string(argv[3]) + "/SkinShades/" + n + ".png");
    const auto washed = eng::readPngFile(shots + "/washed.png");
    const auto dirty = eng::readPngFile(shots + "/dirty.png");
    const std::optional<Placement> near = placement(argv[2]);
    if (!pic || pic->channels != 4 || !washed || !dirty || !near) {
        std::printf("character %s: a picture or the hand's place is missing\n", n.c_str());
        return 1;
    }
    // The dump rounds to whole pixels: the hand's edges fix where exactly it lies.
    Placement at = *near;
    float best = -1;
    for (float dy = -0.5f; dy <= 0.5f; dy += 0.125f)
        for (float dx = -0.5f; dx <= 0.5f; dx += 0.125f) {
            const Placement p{near->x + dx, near->y + dy, near->scale};
            const Measure m = compare(*pic, *washed, p);
            const float mean = m.error / float(std::max(1L, m.pixels));
            if (best < 0 || mean < best) {
                best = mean;
                at = p;
            }
        }
    const Measure after = compare(*pic, *washed, at);
    const Measure before = compare(*pic, *dirty, at);
    std::printf(
        "character %s: clean (%.1f, %.1f, %.1f), washed (%.1f, %.1f, %.1f); %ld of %ld skin pixels off by "
        "more "
        "than %d levels, worst %.1f; before the wash %.1f%% were\n",
        n.c_str(), after.clean[0], after.clean[1], after.clean[2], after.shown[0], after.shown[1],
        after.shown[2], after.over, after.pixels, kTolerance, after.worst,
        100.0 * double(before.over) / double(before.pixels));
    int problems = 0;
    // A hand mostly off the screen would pass by comparing nothing.
    if (after.pixels < 40000 || after.over > 0) ++problems;
    if (before.over < before.pixels / 10) {
        std::printf("character %s: the dirt barely shows before the wash\n", n.c_str());
        ++problems;
    }
    // Dirt the colour of her skin is not seen, on the darkest skin least of all: most of it (all but
    // its soft edges and faint smears) stands well apart from the skin.
    std::vector<float> apart = before.lumaApart;
    std::sort(apart.begin(), apart.end());
    const float typical = apart.empty() ? 0 : apart[apart.size() / 4];
    std::printf(
        "character %s: three quarters of the dirt stand %.1f levels of luminance or more from her skin "
        "(half %.1f)\n",
        n.c_str(), typical, apart.empty() ? 0 : apart[apart.size() / 2]);
    if (typical < kDirtContrast) ++problems;
    return problems ? 1 : 0;
}
