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

    void DrawCircle(int x, int y);
    void DrawPatternCircle(int x, int y);
    void DrawCustomBrush(int px, int py);
    void DrawLine(float x0, float y0, float x1, float y1);
    void DrawLineWithBrush(float x0, float y0, float x1, float y1);
    void DrawLineWithPattern(float x0, float y0, float x1, float y1);
    // The circle dab and its line, blending from strokeBase instead of the pixels.
    void DrawCircleOver(int x, int y);
    void DrawLineOver(float x0, float y0, float x1, float y1);

    void FloodFill(int x, int y);
    void FloodFillWithTreshold(int x, int y);
    void FloodFillMaskOnly(int x, int y);
    void FloodFillMaskOnlyWithThreshold(int x, int y);
    void LockAreaFill(int x, int y);
    void LockAreaFillMaskOnly(int x, int y);
    void LockMaskFillWithThreshold(int x, int y);
    void LockAreaFillWithThresholdMaskOnly(int x, int y);

    // Sets the brush fields from an RGBA8 image, as reading the selected brush does.
    void ReadCustomBrush(const Bytes& rgba, int w, int h);
    void ReadCustomPattern(const Bytes& rgba, int w, int h);

  private:
    enum class Stamp { Circle, Brush, Pattern, CircleOver };
    void Line(Stamp stamp, float x0, float y0, float x1, float y1);
    void Walk(int variant, int x, int y);
};

// Decoding of one raw byte: the channel read as float byte / 255, stored as the integer part of x 255.
std::uint8_t Decode(std::uint8_t raw);

}  // namespace ref
