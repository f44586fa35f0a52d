#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/png.hpp"
#include "engine/core/world.hpp"
#include "game/screens/decoration/kept_hand.hpp"

using namespace varnique;

namespace {

// A nail as a child paints it on the 222 x 436 canvas: the nail's outline, a coat with a soft
// shading, and a few strokes of another colour.
eng::Image paintedNail(int seed) {
    const int w = 222, h = 436;
    eng::Image img{w, h, 4,
                   std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float fw = static_cast<float>(w), fh = static_cast<float>(h);
            const float dx = (fx - fw / 2.0f) / (fw / 2.0f), dy = (fy - fh * 0.45f) / (fh * 0.55f);
            const bool inside = dx * dx + dy * dy * dy * dy < 1;
            const bool stroke =
                std::fabs(std::sin(static_cast<float>(x + seed * 17) * 0.08f) * 60 + 200 - fy) < 12;
            std::uint8_t* p = &img.data[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                         static_cast<std::size_t>(x)) *
                                        4];
            const auto shade = static_cast<std::uint8_t>(180 + 60 * (1 - dx * dx));
            p[0] = stroke ? 250 : shade;
            p[1] = stroke ? 220 : static_cast<std::uint8_t>(40 + seed * 20);
            p[2] = stroke ? 90 : 120;
            p[3] = inside ? 255 : 0;
        }
    return img;
}

KeptHand fullHand() {
    KeptHand hand;
    hand.character = std::string(1, '2');
    hand.shape = "NailShapes/NailShape4";
    hand.skin = "SkinShades/SkinShade3";
    hand.background = "Backgrounds/Background6";
    for (std::size_t k = 0; k < 5; ++k) {
        hand.rings[k] = std::string("Rings/Ring").append(std::to_string(k + 1));
        hand.nails[k].paint = eng::encodePng(paintedNail(static_cast<int>(k)));
        hand.nails[k].pattern = std::string("Pattrens/Pattren").append(std::to_string(k + 3));
        for (int g = 0; g < 6; ++g) {
            const float fg = static_cast<float>(g);
            hand.nails[k].gems.push_back({std::string("Gems/Gem").append(std::to_string(g + 1)), 0.1f * fg,
                                          -0.05f * fg, 0.3f, 0.2f, 1, 1, 15.0f * fg});
        }
    }
    return hand;
}

std::size_t textBytes(const KeptHand& hand) {
    return writeKeptHand(hand).size();
}

// One painted nail encoded again: what a change of that nail adds to the next write.
void EncodeOneNail(benchmark::State& state) {
    const eng::Image nail = paintedNail(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = eng::encodePng(nail);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(EncodeOneNail)->Unit(benchmark::kMillisecond);

// The text of a hand with five painted nails, six gems each (the nails' pictures already encoded).
void WriteText(benchmark::State& state) {
    const KeptHand hand = fullHand();
    for (auto _ : state) benchmark::DoNotOptimize(writeKeptHand(hand));
    state.counters["file_bytes"] = static_cast<double>(textBytes(hand));
}
BENCHMARK(WriteText)->Unit(benchmark::kMicrosecond);

// One change of the hand stored: the text written whole into the data folder, synced and renamed.
void StoreHand(benchmark::State& state) {
    const KeptHand hand = fullHand();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        std::string("varnique-kept-hand-bench-").append(std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::World world;
    world.setDataFolder(folder.string());
    for (auto _ : state) kept_hand::store(world, hand);
    state.counters["file_bytes"] = static_cast<double>(textBytes(hand));
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoreHand)->Unit(benchmark::kMillisecond);

// Putting a stored hand back: the text read and each painted nail decoded.
void ReadAndDecode(benchmark::State& state) {
    const std::string text = writeKeptHand(fullHand());
    for (auto _ : state) {
        std::string why;
        std::optional<KeptHand> hand = readKeptHand(text, why);
        for (std::size_t k = 0; hand && k < 5; ++k)
            benchmark::DoNotOptimize(eng::decodePng(hand->nails[k].paint));
    }
}
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
