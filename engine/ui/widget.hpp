#pragma once

#include <string>

#include "engine/core/texture.hpp"
#include "engine/gfx/text.hpp"
#include "engine/physics/area_shape.hpp"
#include "engine/render/drawable.hpp"

namespace eng::ui {

// A rectangle of the UI: its size in design units around the pivot (0..1 of the size, (0.5, 0.5)
// is the centre, placed at the object's origin), a depth inside its panel, a colour and an alpha.
// The alpha is kept exactly as set, even outside 0..1; drawing clamps it.
class Widget : public render::Drawable, public phys::AreaShape {
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    int depth = 0;
    Color color{1, 1, 1, 1};
    float alpha = 1;
    bool visible = true;  // drawn and touchable; the object's children are not affected

    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Rect areaRect() const override { return localRect(); }
    int drawDepth() const override { return depth; }
    bool drawsNow() const override { return visible; }
    // The colour as drawn: the widget's alpha times the colour's and the panels'.
    Color drawColor(const render::DrawState& s) const {
        return {color.r, color.g, color.b, color.a * alpha * s.alpha};
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A widget that shows one picture, optionally only a filled part of it (a progress ring).
class ImageWidget : public Widget {
  public:
    FillMethod fill = FillMethod::None;
    bool fillClockwise = true;  // radial fills start at the top
    bool fillFromEnd = false;   // horizontal: from the right; vertical: from the top

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

    virtual const Texture* picture() const = 0;
    // Resizes the widget to its picture's size in pixels (one design unit per pixel).
    void makePixelPerfect();
    void draw(render::DrawSink& sink, const render::DrawState& state) const override;

  private:
    float fillAmount_ = 1;
};

// A widget showing a texture that can be replaced or cleared at any time.
class TextureWidget : public ComponentOf<TextureWidget, ImageWidget> {
  public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t) { texture_ = std::move(t); }
    void clearTexture() { texture_.reset(); }
    const Texture* picture() const override { return texture_.get(); }
    bool drawsNow() const override { return visible && texture_; }

  private:
    TexturePtr texture_;
};

// A widget showing a picture of the UI atlas by name: the resource "UI/<name>". A name that names
// nothing gives one warning and draws nothing.
class Sprite : public ComponentOf<Sprite, ImageWidget> {
  public:
    const std::string& spriteName() const { return name_; }
    void setSpriteName(std::string name);
    const Texture* picture() const override;
    bool drawsNow() const override { return visible && picture(); }
    void prepareDraw() override { resolve(); }
    void onCreate() override { resolve(); }

  private:
    void resolve() const;
    std::string name_;
    mutable std::string resolved_;  // the name `texture_` was looked up for
    mutable bool looked_ = false;
    mutable TexturePtr texture_;
};

// A line or paragraph of text in the game's font, rasterised once per change of text or style.
// Its size follows the text; the text's pixels are design units.
class Label : public ComponentOf<Label, Widget> {
  public:
    std::string text;
    float fontSize = 48;
    bool bold = false;
    int wrapWidth = 0;  // design units; 0 breaks only at '\n'
    TextAlign align = TextAlign::Center;

    void prepareDraw() override;
    void onCreate() override { prepareDraw(); }
    void draw(render::DrawSink& sink, const render::DrawState& state) const override;
    bool drawsNow() const override { return visible && texture_; }
    const TexturePtr& rendered() const { return texture_; }

  private:
    TexturePtr texture_;
    std::string renderedText_;
    TextStyle renderedStyle_;
    bool rendered_ = false;
};

}  // namespace eng::ui
