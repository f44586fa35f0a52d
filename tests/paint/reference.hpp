// A plain implementation of the painting operations, written straight from their description, that the
// kernel's fast paths are held against. Slow on purpose: one pixel, one offset, one queue entry at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace ref {

using Bytes = std::vector<std::uint8_t>;

struct Engine {
    Bytes pixels;
    int texWidth = 0;
    int texHeight = 0;

    int brushSize = 24;
    std::uint8_t paintColor[4] = {255, 0, 0, 255};
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    bool useLockArea = false;
    Bytes lockMaskPixels;

    bool useCustomBrushAlpha = true;
    Bytes customBrushBytes;
    int customBrushWidth = 0, customBrushHeight = 0, customBrushWidthHalf = 0;
    int texWidthMinusCustomBrushWidth = 0, texHeightMinusCustomBrushHeight = 0;

    Bytes patternBrushBytes;
    int customPatternWidth = 0, customPatternHeight = 0;

    Bytes maskPixels;
    std::uint8_t paintThreshold = 128;
    bool canDrawOnBlack = true;

    // The canvas as the stroke began, for the strokes composited once.
    Bytes strokeBase;

    void drawCircle(int x, int y);
    void drawPatternCircle(int x, int y);
    void drawCustomBrush(int px, int py);
    void drawLine(float x0, float y0, float x1, float y1);
    void drawLineWithBrush(float x0, float y0, float x1, float y1);
    void drawLineWithPattern(float x0, float y0, float x1, float y1);
    // The circle dab and its line, blending from strokeBase instead of the pixels.
    void drawCircleOver(int x, int y);
    void drawLineOver(float x0, float y0, float x1, float y1);

    void floodFill(int x, int y);
    void floodFillWithTreshold(int x, int y);
    void floodFillMaskOnly(int x, int y);
    void floodFillMaskOnlyWithThreshold(int x, int y);
    void lockAreaFill(int x, int y);
    void lockAreaFillMaskOnly(int x, int y);
    void lockMaskFillWithThreshold(int x, int y);
    void lockAreaFillWithThresholdMaskOnly(int x, int y);

    // Sets the brush fields from an RGBA8 image, as reading the selected brush does.
    void readCustomBrush(const Bytes& rgba, int w, int h);
    void readCustomPattern(const Bytes& rgba, int w, int h);

  private:
    enum class Stamp { Circle, Brush, Pattern, CircleOver };
    void line(Stamp stamp, float x0, float y0, float x1, float y1);
    void walk(int variant, int x, int y);
};

// Decoding of one raw byte: the channel read as float byte / 255, stored as the integer part of x 255.
std::uint8_t decode(std::uint8_t raw);

}  // namespace ref
