#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/text.hpp"

struct _TTF_Font;

namespace eng {

// Text through SDL_ttf from two font files (regular and bold, e.g. Comic Neue's .otf), each read
// into memory once: no file of them stays open for a program the game starts to inherit.
// A font file that cannot be read gives one warning line, and its text renders as nothing.
class SdlTextRasterizer : public TextRasterizer {
  public:
    SdlTextRasterizer(std::string regularFontPath, std::string boldFontPath);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    TexturePtr render(std::string_view utf8, const TextStyle& style) override;
    Vec2 measure(std::string_view utf8, const TextStyle& style) override;

  private:
    _TTF_Font* font(const TextStyle& style);
    // The face's file, read on first use; false (with its warning) when it cannot be.
    bool read(int face);

    bool ttf_ = false;
    std::string paths_[2];
    std::vector<unsigned char> bytes_[2];
    bool failed_[2] = {false, false};
    std::map<std::pair<bool, int>, _TTF_Font*> fonts_;
};

}  // namespace eng
