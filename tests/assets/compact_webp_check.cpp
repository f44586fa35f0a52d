// The page's lossless WebP pictures hold the very pixels of the compact PNGs they stand in for, as
// the game reads both: compact_webp_check COMPACT_DIR
#include <filesystem>
#include <iostream>

#include "engine/core/picture_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: compact_webp_check COMPACT_DIR\n";
        return 2;
    }
    int checked = 0, problems = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (entry.path().extension() != ".webp") continue;
        auto png = entry.path();
        png.replace_extension(".png");
        const auto a = eng::readPictureFile(entry.path().string());
        const auto b = eng::readPictureFile(png.string());
        ++checked;
        if (!a || !b || a->width != b->width || a->height != b->height || a->data != b->data) {
            std::cout << entry.path().string() << ": not the pixels of " << png.string() << "\n";
            ++problems;
        }
    }
    std::cout << checked << " WebP pictures checked, " << problems << " problems\n";
    return problems == 0 && checked > 0 ? 0 : 1;
}
