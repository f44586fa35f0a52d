#pragma once

#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/texture.hpp"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float pixelSize = 32;
    Color color{0, 0, 0, 1};
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
    TextAlign align = TextAlign::Left;
};

// Turns UTF-8 text into a texture (straight alpha, row 0 at the bottom, like every
// texture). Rendering is slow: callers keep the texture until the text or style changes.
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // Null for empty text or when no font could be loaded.
    virtual TexturePtr render(std::string_view utf8, const TextStyle& style) = 0;
    // The size in pixels render() would give; {0, 0} when nothing would be drawn.
    virtual Vec2 measure(std::string_view utf8, const TextStyle& style) = 0;
};

}  // namespace eng
