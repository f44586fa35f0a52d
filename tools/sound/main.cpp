// Writes the game's sounds and music as WAV files: varnique_sound OUT_DIR
#include <filesystem>
#include <iostream>

#include "clips.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: varnique_sound OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    struct Group {
        std::vector<sound::Clip> clips;
        double minSeconds, maxSeconds;
    };
    Group groups[] = {
        {sound::effects(), 0.05, 3.0}, {sound::loops(), 1.0, 8.0}, {sound::music(), 20.0, 40.0}};
    int failures = 0;
    for (auto& group : groups) {
        for (auto& clip : group.clips) {
            sound::normalize(clip, 0.5f);  // -6 dBFS
            const std::string issue = sound::problems(clip, group.minSeconds, group.maxSeconds);
            const auto file = out / (clip.path + ".wav");
            std::filesystem::create_directories(file.parent_path());
            if (!issue.empty()) {
                std::cerr << clip.path << ": " << issue << "\n";
                ++failures;
            } else if (!sound::writeWav(clip, file.string())) {
                std::cerr << clip.path << ": cannot write " << file << "\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
