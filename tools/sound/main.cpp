// Writes the game's sounds and music as WAV files: varnique_sound OUT_DIR [COMPACT_DIR]
// OUT_DIR takes the 16-bit files the desktop game plays, COMPACT_DIR the browser's compact copies
// (IMA ADPCM WAV or, for the longer sounds, Ogg Vorbis).
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "clips.hpp"
#include "compact.hpp"

namespace {

// Balances in the mix, every source playing at full volume: a one-shot sounds at most this much
// louder than the music, and no washing loop louder than this.
constexpr float kOverMusicDb = 1.0f;
constexpr float kLoopLoudnessDb = -20.0f;

// Turns a clip down (never up, its peak stays at -6 dBFS or under) to at most `most` loud.
void atMost(sound::Clip& clip, float most) {
    const float l = sound::loudness(clip);
    if (l > most) sound::gainDb(clip, most - l);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: varnique_sound OUT_DIR [COMPACT_DIR]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path compact = argc == 3 ? argv[2] : "";
    struct Group {
        std::vector<sound::Clip> clips;
        double minSeconds, maxSeconds;
    };
    Group effects{sound::effects(), 0.05, 3.0}, loops{sound::loops(), 1.0, 8.0},
        music{sound::music(), 20.0, 40.0};
    for (Group* g : {&effects, &loops, &music})
        for (auto& clip : g->clips) sound::normalize(clip, 0.5f);  // -6 dBFS
    float quietestTune = 0;
    for (const auto& clip : music.clips) quietestTune = std::min(quietestTune, sound::loudness(clip));
    for (auto& clip : effects.clips) atMost(clip, quietestTune + kOverMusicDb);
    for (auto& clip : loops.clips) atMost(clip, kLoopLoudnessDb);

    int failures = 0;
    for (Group* g : {&effects, &loops, &music}) {
        for (auto& clip : g->clips) {
            const std::string issue = sound::problems(clip, g->minSeconds, g->maxSeconds);
            const auto file = out / (clip.path + ".wav");
            std::filesystem::create_directories(file.parent_path());
            if (!issue.empty()) {
                std::cerr << clip.path << ": " << issue << "\n";
                ++failures;
            } else if (!sound::writeWav(clip, file.string())) {
                std::cerr << clip.path << ": cannot write " << file << "\n";
                ++failures;
            } else if (!compact.empty()) {
                if (!sound::writeCompactCopy(clip, compact.string())) {
                    std::cerr << clip.path << ": cannot write its compact copy in " << compact << "\n";
                    ++failures;
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
