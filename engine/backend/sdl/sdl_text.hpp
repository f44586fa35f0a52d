#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/gfx/text.hpp"

struct _TTF_Font;

namespace eng {

// Text through SDL_ttf from two font files (regular and bold, e.g. Comic Neue's .otf).
// A font file that cannot be opened gives one warning line, and its text renders as nothing.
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

    bool ttf_ = false;
    std::string paths_[2];
    bool failed_[2] = {false, false};
    std::map<std::pair<bool, int>, _TTF_Font*> fonts_;
};

}  // namespace eng
