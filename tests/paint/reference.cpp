/*
 * Paints dabs, lines and region fills straight into an engine's RGBA8 buffers, reading the brush
 * state from its fields at each call. The line functions share one walk that calls a dab function
 * every few points, and the region functions share one breadth-first walk told apart by a variant
 * number. Circle and pattern dabs obey the lock mask that region walks write. A custom brush or
 * pattern has to be read in before it can paint, and `strokeBase` has to be filled before the
 * `Over` functions do anything.
 */
#include "reference.hpp"

#include <algorithm>
#include <cstdlib>
#include <queue>

namespace ref {

namespace {

float clamp01(float t) {
    // Comparisons with NaN are false, so the negated form catches it where `t <= 0` would let it
    // through to the integer cast in `lerp`.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t > 1.0f) return 1.0f;
    return t;
}

// The result is truncated: 255 toward 200 at 0.5 is 227.5 and becomes 227. A rise of less than one
// is lost, so 0 toward 1 at 0.5 stays 0. `t` has to be within 0..1 for the value to fit a byte.
std::uint8_t lerp(std::uint8_t a, std::uint8_t b, float t) {
    float v = float(a) + (float(b) - float(a)) * t;
    return std::uint8_t(int(v));
}

// The % operator keeps the sign of `a`: -1 % 4 is -1, which becomes 3 here. `m` must be positive.
long long mod(long long a, long long m) {
    long long r = a % m;
    return r < 0 ? r + m : r;
}

}  // namespace

std::uint8_t decode(std::uint8_t raw) {
    float value = float(raw) / 255.0f;
    return std::uint8_t(int(value * 255.0f));
}

// A lock buffer shorter than the canvas's has no entries to read: the dab paints nothing.
static bool lockReadable(const Engine& e) {
    // Tested once before a dab's loops, which then index the mask without checking its length.
    // With the lock off, the mask is not read and may be empty.
    return !e.useLockArea || e.lockMaskPixels.size() >= (size_t)e.texWidth * e.texHeight * 4;
}

void Engine::drawCircle(int x, int y) {
    // Kept in 64 bits so that r * r and the offsets from a far-off centre do not overflow an int.
    long long r = brushSize;
    if (r <= 0) return;
    if (!lockReadable(*this)) return;
    // Offsets -r..r-1 on both axes; rows and columns off the canvas are left out of the loops.
    long long dyFrom = std::max(-r, -(long long)y), dyTo = std::min(r - 1, (long long)texHeight - 1 - y);
    // With x = 2 and r = 4 the range starts at max(-4, -2) = -2, which is column 0. A centre far
    // outside gives a start beyond the end, and the loops do not run.
    long long dxFrom = std::max(-r, -(long long)x), dxTo = std::min(r - 1, (long long)texWidth - 1 - x);
    for (long long dy = dyFrom; dy <= dyTo; dy++) {
        for (long long dx = dxFrom; dx <= dxTo; dx++) {
            // The edge is exclusive: size 1 paints the centre alone, and offset -r never passes,
            // since its square already equals r * r.
            if (dx * dx + dy * dy >= r * r) continue;
            long long px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= texWidth || py >= texHeight) continue;
            long long i = (py * texWidth + px) * 4;
            if (useLockArea) {
                if (lockMaskPixels[i] != 1) continue;
            }
            if (useAdditiveColors) {
                float t = clamp01(brushAlphaStrength * (paintColor[3] / 255.0f));
                pixels[i + 0] = lerp(pixels[i + 0], paintColor[0], t);
                pixels[i + 1] = lerp(pixels[i + 1], paintColor[1], t);
                pixels[i + 2] = lerp(pixels[i + 2], paintColor[2], t);
                // The canvas's alpha moves only for fully opaque paint. With any other paint alpha
                // `ta` is 0 and the old value stays.
                float ta = paintColor[3] == 255 ? clamp01(brushAlphaStrength) : 0.0f;
                pixels[i + 3] = lerp(pixels[i + 3], paintColor[3], ta);
            } else {
                for (int k = 0; k < 4; k++) pixels[i + k] = paintColor[k];
            }
        }
    }
}

void Engine::drawPatternCircle(int x, int y) {
    long long r = brushSize;
    if (r <= 0) return;
    if (useAdditiveColors) return;
    if (patternBrushBytes.empty() || customPatternWidth <= 0) return;
    if (!lockReadable(*this)) return;
    long long w = customPatternWidth;
    long long len = (long long)patternBrushBytes.size();
    long long dyFrom = std::max(-r, -(long long)y), dyTo = std::min(r - 1, (long long)texHeight - 1 - y);
    long long dxFrom = std::max(-r, -(long long)x), dxTo = std::min(r - 1, (long long)texWidth - 1 - x);
    for (long long dy = dyFrom; dy <= dyTo; dy++) {
        for (long long dx = dxFrom; dx <= dxTo; dx++) {
            if (dx * dx + dy * dy >= r * r) continue;
            long long px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= texWidth || py >= texHeight) continue;
            long long i = (py * texWidth + px) * 4;
            if (useLockArea) {
                if (lockMaskPixels[i] != 1) continue;
            }
            // The vertical position is added unscaled and the horizontal one is scaled by the
            // width. For a 5x3 pattern at (9, 8) that is (3 + 4 * 5) * 4 = 92, which wraps to 32
            // in 60 bytes. Offset and length are multiples of 4 when `readCustomPattern` filled
            // the bytes, so the four reads stay inside.
            long long offset = mod((mod(py, w) + mod(px, w) * w) * 4, len);
            for (int k = 0; k < 4; k++) pixels[i + k] = patternBrushBytes[offset + k];
        }
    }
}

// The image alone sets the extent of this dab; `brushSize` and the lock are not consulted.
void Engine::drawCustomBrush(int px, int py) {
    int w = customBrushWidth, h = customBrushHeight;
    if (customBrushBytes.empty() || w <= 0 || h <= 0) return;
    long long x0 = (long long)px - customBrushWidthHalf;
    long long y0 = (long long)py - customBrushWidthHalf;
    // A brush that sticks out is moved inwards whole, not cut. Here x may go down to 0, while near
    // the top edge y stops at 1 and leaves row 0 unpainted.
    if (x0 < 0) {
        x0 = 0;
    } else if (x0 + w >= texWidth) {
        x0 = texWidthMinusCustomBrushWidth;
    }
    if (y0 < 1) {
        y0 = 1;
    } else if (y0 + h >= texHeight) {
        y0 = texHeightMinusCustomBrushHeight;
    }
    for (int r = 0; r < h; r++) {
        for (int c = 0; c < w; c++) {
            long long b = ((long long)r * w + c) * 4;
            if (customBrushBytes[b + 3] == 0) continue;
            long long cx = x0 + c, cy = y0 + r;
            // Still needed after the move: a brush wider than the canvas gets a negative start on
            // the right-hand branch, and one as tall as the canvas runs past the bottom when it
            // starts at row 1.
            if (cx < 0 || cy < 0 || cx >= texWidth || cy >= texHeight) continue;
            long long i = (cy * texWidth + cx) * 4;
            if (!useAdditiveColors) {
                for (int k = 0; k < 4; k++) pixels[i + k] = customBrushBytes[b + k];
            } else if (!useCustomBrushAlpha) {
                float t = clamp01(brushAlphaStrength * (paintColor[3] / 255.0f));
                for (int k = 0; k < 4; k++) pixels[i + k] = lerp(pixels[i + k], customBrushBytes[b + k], t);
            } else {
                float t = clamp01(customBrushBytes[b + 3] * brushAlphaStrength);
                for (int k = 0; k < 4; k++) pixels[i + k] = lerp(pixels[i + k], customBrushBytes[b + k], t);
            }
        }
    }
}

// A Bresenham walk in integers that visits both end points. Both tests use `e2`, saved before
// either step changes `err`, so a diagonal step can move both axes at once.
void Engine::line(Stamp stamp, float fx0, float fy0, float fx1, float fy1) {
    // The fractions are dropped toward zero. The ends have to be finite and fit 64 bits, since the
    // cast is undefined otherwise.
    long long x0 = (long long)fx0, y0 = (long long)fy0, x1 = (long long)fx1, y1 = (long long)fy1;
    long long sx = x0 < x1 ? 1 : -1;
    long long sy = y0 < y1 ? 1 : -1;
    long long dx = std::llabs(x1 - x0);
    long long dy = std::llabs(y1 - y0);
    long long err = dx - dy;
    long long half = brushSize / 2;
    long long counter = 0;
    while (true) {
        counter++;
        // The count starts at 0, so the first stamp comes only after `half` points have passed,
        // and a line of `half` points or fewer leaves no stamp.
        if (counter > half) {
            if (stamp == Stamp::Circle) drawCircle(int(x0), int(y0));
            if (stamp == Stamp::Brush) drawCustomBrush(int(x0), int(y0));
            if (stamp == Stamp::Pattern) drawPatternCircle(int(x0), int(y0));
            if (stamp == Stamp::CircleOver) drawCircleOver(int(x0), int(y0));
            counter = 0;
        }
        // Decided before the step, because the step also runs on the last point and moves x0 and
        // y0 off it.
        bool end = x0 == x1 && y0 == y1;
        long long e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
        if (end) break;
    }
}

// Each blend starts from `strokeBase`, so overlapping dabs of one stroke do not add up: 255 toward
// 200 at 0.5 gives 227 every time, where `drawCircle` would go on to 213.
void Engine::drawCircleOver(int x, int y) {
    long long r = brushSize;
    if (r <= 0) return;
    if (!lockReadable(*this)) return;
    if (strokeBase.size() < pixels.size()) return;
    long long dyFrom = std::max(-r, -(long long)y), dyTo = std::min(r - 1, (long long)texHeight - 1 - y);
    long long dxFrom = std::max(-r, -(long long)x), dxTo = std::min(r - 1, (long long)texWidth - 1 - x);
    for (long long dy = dyFrom; dy <= dyTo; dy++) {
        for (long long dx = dxFrom; dx <= dxTo; dx++) {
            if (dx * dx + dy * dy >= r * r) continue;
            long long px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= texWidth || py >= texHeight) continue;
            long long i = (py * texWidth + px) * 4;
            if (useLockArea && lockMaskPixels[i] != 1) continue;
            if (useAdditiveColors) {
                float t = clamp01(brushAlphaStrength * (paintColor[3] / 255.0f));
                for (int k = 0; k < 3; k++) pixels[i + k] = lerp(strokeBase[i + k], paintColor[k], t);
                float ta = paintColor[3] == 255 ? clamp01(brushAlphaStrength) : 0.0f;
                pixels[i + 3] = lerp(strokeBase[i + 3], paintColor[3], ta);
            } else {
                for (int k = 0; k < 4; k++) pixels[i + k] = paintColor[k];
            }
        }
    }
}

void Engine::drawLineOver(float x0, float y0, float x1, float y1) {
    line(Stamp::CircleOver, x0, y0, x1, y1);
}

void Engine::drawLine(float x0, float y0, float x1, float y1) {
    line(Stamp::Circle, x0, y0, x1, y1);
}
void Engine::drawLineWithBrush(float x0, float y0, float x1, float y1) {
    line(Stamp::Brush, x0, y0, x1, y1);
}
void Engine::drawLineWithPattern(float x0, float y0, float x1, float y1) {
    line(Stamp::Pattern, x0, y0, x1, y1);
}

// Variants: 0 FloodFill, 1 FloodFillWithTreshold, 2 FloodFillMaskOnly, 3 FloodFillMaskOnlyWithThreshold,
// 4 LockAreaFill, 5 LockAreaFillMaskOnly, 6 LockMaskFillWithThreshold, 7 LockAreaFillWithThresholdMaskOnly.
void Engine::walk(int variant, int x, int y) {
    bool onMask = variant == 2 || variant == 3 || variant == 5 || variant == 7;
    bool fills = variant <= 3;
    bool marks = variant != 0;
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
    Bytes& B = onMask ? maskPixels : pixels;
    if (B.size() < (size_t)texWidth * texHeight * 4) return;
    int T = paintThreshold;
    const std::uint8_t* P = paintColor;
    std::uint8_t s[4];
    // Copied by value, because a fill may overwrite the seed pixel while `matches` still compares
    // with its first colour.
    for (int k = 0; k < 4; k++) s[k] = B[((long long)y * texWidth + x) * 4 + k];

    bool opaqueBlack = s[3] != 0 && s[0] == 0 && s[1] == 0 && s[2] == 0;
    bool seedIsPaint = s[0] == P[0] && s[1] == P[1] && s[2] == P[2] && s[3] == P[3];
    bool refuse = false;
    // Variant 0 keeps no marks and stops only because painted pixels no longer equal the seed. If
    // the seed already had the paint colour, the pixels would keep matching and the queue would
    // never empty.
    if (variant == 0 || variant == 1) refuse = (opaqueBlack && !canDrawOnBlack) || seedIsPaint;
    if (variant == 2) refuse = s[3] == 0 && !canDrawOnBlack;
    if (variant == 3) refuse = (s[3] != 0 && !canDrawOnBlack) || seedIsPaint;
    if (variant >= 4) refuse = opaqueBlack && !canDrawOnBlack;
    if (refuse) return;

    std::queue<int> qx, qy;
    qx.push(x);
    qy.push(y);
    // Replaced only after the refusals, so a refused call keeps the earlier lock mask, while an
    // accepted one starts from a clear mask.
    if (marks) lockMaskPixels = Bytes((size_t)texWidth * texHeight * 4, 0);

    // Each channel is judged on its own. In variants 4, 5 and 6 one channel may match the seed and
    // another the paint: seed (10, 0, 0, 255) with paint (200, 50, 0, 255) accepts (10, 50, 0,
    // 255).
    auto matches = [&](long long o) {
        for (int k = 0; k < 4; k++) {
            int b = B[o + k];
            bool ok = false;
            switch (variant) {
                case 0:
                case 2:
                    ok = b == s[k];
                    break;
                case 1:
                case 3:
                case 7:
                    // Measured from the seed and not from the neighbour, so the tolerance does not
                    // creep along a gradient: seed 100 with threshold 10 takes 110 but not 111.
                    ok = std::abs(b - s[k]) <= T;
                    break;
                case 4:
                case 5:
                    ok = b == s[k] || b == P[k];
                    break;
                case 6:
                    ok = std::abs(b - s[k]) <= T || std::abs(b - P[k]) <= T;
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };
    // The seed is queued without being painted or marked; that happens when a matching neighbour
    // visits it back. A seed with no matching neighbour therefore stays as it was.
    auto visit = [&](int nx, int ny) {
        long long o = ((long long)ny * texWidth + nx) * 4;
        if (marks && lockMaskPixels[o] != 0) return;
        if (!matches(o)) return;
        qx.push(nx);
        qy.push(ny);
        if (fills) {
            for (int k = 0; k < 4; k++) pixels[o + k] = P[k];  // DrawPoint(o)
        }
        // With a threshold the painted colour may itself still match, so this mark is what keeps a
        // pixel from being queued again.
        if (marks) lockMaskPixels[o] = 1;
    };
    while (!qx.empty()) {
        int cx = qx.front(), cy = qy.front();
        qx.pop();
        qy.pop();
        // The order of the neighbours does not affect the final area: a pixel not yet taken still
        // has its original bytes when it is compared.
        if (cy - 1 >= 0) visit(cx, cy - 1);
        if (cx + 1 < texWidth) visit(cx + 1, cy);
        if (cx - 1 >= 0) visit(cx - 1, cy);
        if (cy + 1 < texHeight) visit(cx, cy + 1);
    }
}

void Engine::floodFill(int x, int y) {
    walk(0, x, y);
}
void Engine::floodFillWithTreshold(int x, int y) {
    walk(1, x, y);
}
void Engine::floodFillMaskOnly(int x, int y) {
    walk(2, x, y);
}
void Engine::floodFillMaskOnlyWithThreshold(int x, int y) {
    walk(3, x, y);
}
void Engine::lockAreaFill(int x, int y) {
    walk(4, x, y);
}
void Engine::lockAreaFillMaskOnly(int x, int y) {
    walk(5, x, y);
}
void Engine::lockMaskFillWithThreshold(int x, int y) {
    walk(6, x, y);
}
void Engine::lockAreaFillWithThresholdMaskOnly(int x, int y) {
    walk(7, x, y);
}

void Engine::readCustomBrush(const Bytes& rgba, int w, int h) {
    customBrushWidth = w;
    customBrushHeight = h;
    customBrushBytes.assign((size_t)w * h * 4, 0);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            for (int k = 0; k < 4; k++) {
                customBrushBytes[((size_t)y * w + x) * 4 + k] = decode(rgba[((size_t)y * w + x) * 4 + k]);
            }
        }
    }
    // Truncated, so a width of 3 gives 1 and is centred, while 4 gives 2 and reaches two columns
    // to the left but one to the right.
    customBrushWidthHalf = int(w * 0.5);
    texWidthMinusCustomBrushWidth = texWidth - w;
    texHeightMinusCustomBrushHeight = texHeight - h;
}

void Engine::readCustomPattern(const Bytes& rgba, int w, int h) {
    customPatternWidth = w;
    customPatternHeight = h;
    patternBrushBytes.clear();
    // Columns are the outer loop, so pixel (x, y) lands at (x * h + y) * 4, unlike the row order
    // of the canvas: in a 2x3 image, (1, 0) is at byte 12.
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h; y++) {
            for (int k = 0; k < 4; k++)
                patternBrushBytes.push_back(decode(rgba[((size_t)y * w + x) * 4 + k]));
        }
    }
}

}  // namespace ref
