// The kernel's fast paths held against the reference on randomised canvases, seeds, colours, radii,
// tolerances and strokes: the same bytes out, lock buffer included.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "helpers.hpp"

using namespace painttest;
using paint::Region;

namespace {

// The single source of randomness for a test. Each draw advances the generator, so adding,
// removing or reordering draws changes all later cases of that seed. The standard fixes the output
// of mt19937 but not of the distributions, so another standard library may play different cases
// from the same seed.
struct Random {
    std::mt19937 rng;
    explicit Random(unsigned seed) : rng(seed) {}
    int uni(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Draws from 0 to 99, so 0 percent never succeeds and 100 always does.
    bool chance(int percent) { return uni(0, 99) < percent; }
    std::uint8_t byte() { return std::uint8_t(uni(0, 255)); }
    Px px() { return {byte(), byte(), byte(), byte()}; }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    void noise(ref::Bytes& b) {
        for (auto& v : b) v = byte();
    }

    // Rectangles of a few colours, some pixels nudged: regions with holes, corridors and near colours.
    ref::Bytes blocks(int w, int h, const std::vector<Px>& palette, int nudge) {
        // The palette must hold at least one colour, as palette[0] becomes the ground that covers
        // the whole image before anything else is drawn.
        ref::Bytes b(std::size_t(w) * h * 4);
        auto paint = [&](int x0, int y0, int x1, int y1, Px c) {
            // Clipped to the image with the far edges exclusive, so callers may pass rectangles
            // that lie partly or wholly outside.
            for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
                for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                    for (int k = 0; k < 4; ++k) b[(std::size_t(y) * w + x) * 4 + k] = c[k];
                }
            }
        };
        paint(0, 0, w, h, palette[0]);
        if (chance(40)) {
            // Two-colour noise near the percolation threshold: clusters with holes and long corridors.
            const int p = uni(40, 70);
            for (std::size_t o = 0; o < b.size(); o += 4) {
                // Keeps the ground colour in about p percent of the pixels. The others pick from
                // the whole palette, ground included, so with two colours and p = 40 about 70
                // percent end up as ground.
                if (chance(p)) continue;
                const Px& c = palette[uni(0, int(palette.size()) - 1)];
                for (int k = 0; k < 4; ++k) b[o + k] = c[k];
            }
        }
        const int rects = uni(0, 12);
        for (int i = 0; i < rects; ++i) {
            const int x0 = uni(-2, w), y0 = uni(-2, h);
            // The max keeps the range valid on a canvas one pixel wide or high, where half the
            // size is 0 and uni(1, 0) would have its bounds reversed.
            paint(x0, y0, x0 + uni(1, std::max(1, w / 2)), y0 + uni(1, std::max(1, h / 2)),
                  palette[uni(0, int(palette.size()) - 1)]);
        }
        // At most a quarter as many dots as pixels, and none on a canvas of fewer than four
        // pixels.
        const int dots = uni(0, w * h / 4);
        for (int i = 0; i < dots; ++i) {
            const std::size_t o = (std::size_t(uni(0, h - 1)) * w + uni(0, w - 1)) * 4;
            if (chance(50)) {
                // Each channel picks its own palette entry, so the pixel can be a mixture that
                // matches no palette colour as a whole.
                for (int k = 0; k < 4; ++k) b[o + k] = palette[uni(0, int(palette.size()) - 1)][k];
            } else {
                // The sum is taken as int and limited before it is narrowed: 250 + 20 becomes 255,
                // where a plain cast would wrap to 14. A nudge of 0 leaves the pixel as it was.
                for (int k = 0; k < 4; ++k)
                    b[o + k] = std::uint8_t(std::clamp(b[o + k] + uni(-nudge, nudge), 0, 255));
            }
        }
        return b;
    }

    ref::Bytes lock(std::size_t size) {
        ref::Bytes b(size);
        // The first byte of each pixel is 0, 1 or 2 with equal chance, while the other three are
        // noise.
        for (std::size_t i = 0; i < size; ++i) b[i] = i % 4 == 0 ? std::uint8_t(uni(0, 2)) : byte();
        return b;
    }

    // Mixes exact values with awkward ones: one half, multiples of 1/256 that a float holds
    // exactly, values beyond both ends of 0 to 1, full strength, and ordinary fractions.
    float strength() {
        switch (uni(0, 4)) {
            case 0:
                return 0.5f;
            case 1:
                return float(uni(0, 256)) / 256.0f;
            case 2:
                return real(-0.3f, 1.3f);
            case 3:
                return 1.0f;
            default:
                return real(0.0f, 1.0f);
        }
    }

    int brushSize() {
        if (chance(4)) return uni(1000, 1100);  // rows from the square root, not the table
        // Reached in the 96 percent of draws left by the line above, so the largest int comes up
        // in just under 3 percent. The usual range includes zero and negative sizes.
        if (chance(3)) return std::numeric_limits<int>::max();
        return uni(-2, 45);
    }

    // Call it once the canvas has its pixels, because the lock buffer takes its size from them.
    // One lock in twenty is made a whole pixel too short, so the two sides must also agree on a
    // buffer that does not cover the canvas.
    void brushFields(ref::Engine& e) {
        e.brushSize = brushSize();
        Px p = px();
        if (chance(50)) p[3] = 255;
        setPaint(e, p);
        e.useAdditiveColors = chance(60);
        e.brushAlphaStrength = strength();
        e.useCustomBrushAlpha = chance(50);
        e.useLockArea = chance(30);
        if (e.useLockArea) e.lockMaskPixels = lock(chance(5) ? e.pixels.size() - 4 : e.pixels.size());
    }

    int coordinate(int size, int r) {
        // Lets a dab lie partly or wholly off the canvas: size 10 on a 40 pixel side gives -13 to
        // 53. The cap at 60 keeps size + reach from overflowing when the brush size is the largest
        // int, and the 3 keeps the reach positive for a size of -2.
        const int reach = std::min(r, 60) + 3;
        return uni(-reach, size + reach);
    }
};

ref::Engine randomCanvas(Random& rnd, int w, int h) {
    ref::Engine e = blankEngine(w, h);
    rnd.noise(e.pixels);
    return e;
}

// The first difference, by pixel and channel, with the fields that shaped the operation.
testing::AssertionResult same(const char* what, const ref::Bytes& a, const ref::Bytes& b,
                              const ref::Engine& e) {
    if (a == b) return testing::AssertionSuccess();
    auto f = testing::AssertionFailure();
    f << what << " differ";
    // Has to come before the loop, which indexes b by the length of a.
    if (a.size() != b.size()) return f << ": sizes " << a.size() << " and " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        // Four bytes make a pixel and texWidth pixels make a row: on a canvas 10 wide, byte 50 is
        // channel 2 of pixel 12, reported as (2, 1).
        const std::size_t p = i / 4;
        f << " first at pixel (" << p % e.texWidth << ", " << p / e.texWidth << ") channel " << i % 4
          << ": kernel " << int(a[i]) << ", reference " << int(b[i]);
        break;
    }
    return f << "; canvas " << e.texWidth << "x" << e.texHeight << ", brushSize " << e.brushSize << ", paint "
             << int(e.paintColor[0]) << "," << int(e.paintColor[1]) << "," << int(e.paintColor[2]) << ","
             << int(e.paintColor[3]) << ", additive " << e.useAdditiveColors << ", strength "
             << e.brushAlphaStrength << ", lock " << e.useLockArea << ", brush alpha "
             << e.useCustomBrushAlpha;
}

// A failed ASSERT returns from this function alone, and the caller carries on. Loops that should
// stop have to ask HasFatalFailure themselves.
void expectSame(const ref::Engine& k, const ref::Engine& r) {
    ASSERT_TRUE(same("pixels", k.pixels, r.pixels, k));
    ASSERT_TRUE(same("lock buffers", k.lockMaskPixels, r.lockMaskPixels, k));
}

// Decodes with the reference reader. Callers do this before copying the engine, so both sides draw
// from identical pattern bytes.
void setPattern(Random& rnd, ref::Engine& e) {
    const int w = rnd.uni(1, 9), h = rnd.uni(1, 9);
    ref::Bytes img(std::size_t(w) * h * 4);
    rnd.noise(img);
    e.readCustomPattern(img, w, h);
}

void setBrush(Random& rnd, ref::Engine& e) {
    // Each side has its own one in ten chance of reaching 60, so a brush can be larger than the
    // canvas in one direction or both.
    const int w = rnd.chance(10) ? rnd.uni(1, 60) : rnd.uni(1, 12);
    const int h = rnd.chance(10) ? rnd.uni(1, 60) : rnd.uni(1, 12);
    ref::Bytes img(std::size_t(w) * h * 4);
    rnd.noise(img);
    for (std::size_t i = 3; i < img.size(); i += 4) {
        // A quarter of the pixels get alpha 0 and a quarter alpha 1, the rest a random byte. When
        // the brush alpha is used, the factor is alpha x strength limited to 1, so at strength 0.5
        // alpha 1 still blends by half while 2 and up replace fully. Random bytes alone would
        // rarely give a partial blend.
        const int pick = rnd.uni(0, 3);
        img[i] = pick == 0 ? 0 : pick == 1 ? 1 : rnd.byte();
    }
    const int texW = e.texWidth, texH = e.texHeight;
    if (rnd.chance(10)) {  // limits computed for another canvas size
        e.texWidth = rnd.uni(1, 80);
        e.texHeight = rnd.uni(1, 80);
    }
    e.readCustomBrush(img, w, h);
    // Puts the real size back, since the pixel buffer was never resized. The limits stored by
    // readCustomBrush stay as computed.
    e.texWidth = texW;
    e.texHeight = texH;
}

// Never returns an empty list, which blocks relies on. The paint colour is taken from e, so set it
// first if it should appear among the colours.
std::vector<Px> palette(Random& rnd, const ref::Engine& e) {
    std::vector<Px> p;
    const int n = rnd.uni(1, 4);
    for (int i = 0; i < n; ++i) p.push_back(rnd.px());
    if (rnd.chance(40)) p.push_back({e.paintColor[0], e.paintColor[1], e.paintColor[2], e.paintColor[3]});
    if (rnd.chance(25)) p.push_back({0, 0, 0, rnd.byte()});  // black, maybe transparent
    // A near twin of the first colour, differing by one step of alpha, such as 200 and 201, to
    // tell exact matching from matching within a tolerance.
    if (rnd.chance(25)) p.push_back({p[0][0], p[0][1], p[0][2], std::uint8_t(p[0][3] ^ 1)});
    return p;
}

std::uint8_t threshold(Random& rnd) {
    const int choices[] = {0, 1, 5, 30, 64, 128, 200, 255};
    return rnd.chance(30) ? rnd.byte() : std::uint8_t(choices[rnd.uni(0, 7)]);
}

// The stroke's base: the canvas itself, another picture, or one too short to paint from.
void strokeBase(Random& rnd, ref::Engine& e) {
    // Copied first even when noise replaces it, because the copy gives the base the size of the
    // canvas.
    e.strokeBase = e.pixels;
    if (rnd.chance(50)) rnd.noise(e.strokeBase);
    if (rnd.chance(4) && !e.strokeBase.empty()) e.strokeBase.pop_back();
}

// Plays several fills and locks in a row on one pair of engines, so each operation starts from the
// pixels and lock buffer left by the one before.
void regionCase(Random& rnd, int w, int h, int ops) {
    ref::Engine k = blankEngine(w, h);
    Px p = rnd.px();
    if (rnd.chance(50)) p[3] = 255;
    setPaint(k, p);
    const std::vector<Px> colours = palette(rnd, k);
    const int nudge = rnd.chance(50) ? 0 : rnd.uni(1, 40);
    k.pixels = rnd.blocks(w, h, colours, nudge);
    // Three situations: the mask stays as blankEngine left it, equals the canvas, or is a separate
    // picture with colours of its own.
    if (rnd.chance(85)) k.maskPixels = rnd.chance(30) ? k.pixels : rnd.blocks(w, h, palette(rnd, k), nudge);
    if (rnd.chance(70)) k.lockMaskPixels = rnd.lock(k.pixels.size());
    k.paintThreshold = threshold(rnd);
    k.canDrawOnBlack = rnd.chance(50);
    // Copied once all fields are set. From here on, any change made to one engine must be made to
    // the other.
    ref::Engine r = k;
    for (int i = 0; i < ops; ++i) {
        // Picks among the first eight entries of kAllRegions, so a longer list needs a wider range
        // here.
        const Region op = kAllRegions[rnd.uni(0, 7)];
        // One time in twenty a coordinate may fall up to two pixels outside the canvas, chosen
        // separately for x and y.
        const int x = rnd.chance(5) ? rnd.uni(-2, w + 1) : rnd.uni(0, w - 1);
        const int y = rnd.chance(5) ? rnd.uni(-2, h + 1) : rnd.uni(0, h - 1);
        SCOPED_TRACE(testing::Message()
                     << "op " << int(op) << " at " << x << "," << y << " T " << int(k.paintThreshold));
        kRegion(op, k, x, y);
        rRegion(op, r, x, y);
        expectSame(k, r);
        if (rnd.chance(30)) {  // another colour for the next operation
            // Drawn once and given to both sides, as two separate draws would give them different
            // paints.
            Px q = rnd.chance(50) ? colours[rnd.uni(0, int(colours.size()) - 1)] : rnd.px();
            setPaint(k, q);
            setPaint(r, q);
        }
    }
}

// One case of each kind: both sides given the same canvas and operations, compared after each.

void circleDabs(Random& rnd, int) {
    ref::Engine k = randomCanvas(rnd, rnd.uni(1, 40), rnd.uni(1, 40));
    rnd.brushFields(k);
    ref::Engine r = k;
    for (int d = 0; d < 3; ++d) {
        // The three dabs build on each other, so blending over already painted pixels is compared
        // too.
        const int x = rnd.coordinate(k.texWidth, k.brushSize), y = rnd.coordinate(k.texHeight, k.brushSize);
        kCircle(k, x, y);
        r.drawCircle(x, y);
        expectSame(k, r);
    }
}

void circleDabsOnTheFullCanvas(Random& rnd, int c) {
    ref::Engine k = randomCanvas(rnd, 222, 436);
    rnd.brushFields(k);
    const int sizes[] = {10, 24, 55, 64};
    // Replaces the random size before the copy below. The twelve cases use each of the four sizes
    // three times.
    k.brushSize = sizes[c % 4];
    ref::Engine r = k;
    const int x = rnd.uni(-60, 282), y = rnd.uni(-60, 496);
    kCircle(k, x, y);
    r.drawCircle(x, y);
    expectSame(k, r);
}

void patternDabs(Random& rnd, int) {
    ref::Engine k = randomCanvas(rnd, rnd.uni(1, 40), rnd.uni(1, 40));
    rnd.brushFields(k);
    // Overrides the 60 percent from brushFields, so most pattern dabs run without additive
    // colours.
    k.useAdditiveColors = rnd.chance(15);
    setPattern(rnd, k);
    ref::Engine r = k;
    for (int d = 0; d < 2; ++d) {
        const int x = rnd.coordinate(k.texWidth, k.brushSize), y = rnd.coordinate(k.texHeight, k.brushSize);
        kPattern(k, x, y);
        r.drawPatternCircle(x, y);
        expectSame(k, r);
    }
}

void customBrushStamps(Random& rnd, int) {
    ref::Engine k = randomCanvas(rnd, rnd.uni(1, 40), rnd.uni(1, 40));
    rnd.brushFields(k);
    setBrush(rnd, k);
    ref::Engine r = k;
    for (int d = 0; d < 2; ++d) {
        const int x = rnd.uni(-30, k.texWidth + 30), y = rnd.uni(-30, k.texHeight + 30);
        kBrush(k, x, y);
        r.drawCustomBrush(x, y);
        expectSame(k, r);
    }
}

// Plain, patterned and custom-brush lines in turn.
void lines(Random& rnd, int c) {
    ref::Engine k = randomCanvas(rnd, rnd.uni(1, 40), rnd.uni(1, 40));
    rnd.brushFields(k);
    // Redraws the very large sizes, so lines do not meet the square root rows or the largest int.
    // Those stay with the dab cases.
    if (k.brushSize > 45) k.brushSize = rnd.uni(-2, 30);
    setPattern(rnd, k);
    setBrush(rnd, k);
    ref::Engine r = k;
    const paint::Point a{rnd.real(-20, k.texWidth + 20.0f), rnd.real(-20, k.texHeight + 20.0f)};
    const paint::Point b{rnd.real(-20, k.texWidth + 20.0f), rnd.real(-20, k.texHeight + 20.0f)};
    switch (c % 3) {
        case 0:
            paint::drawLine(canvasOf(k), brushOf(k), lockOf(k), a, b);
            r.drawLine(a.x, a.y, b.x, b.y);
            break;
        case 1:
            // The copy has already been made, so the one drawn value is assigned to both engines.
            k.useAdditiveColors = r.useAdditiveColors = rnd.chance(15);
            paint::drawLineWithPattern(canvasOf(k), brushOf(k), patternOf(k), lockOf(k), a, b);
            r.drawLineWithPattern(a.x, a.y, b.x, b.y);
            break;
        case 2:
            paint::drawLineWithBrush(canvasOf(k), brushOf(k), customOf(k), a, b);
            r.drawLineWithBrush(a.x, a.y, b.x, b.y);
            break;
    }
    expectSame(k, r);
}

void linesOnTheFullCanvas(Random& rnd, int c) {
    ref::Engine k = randomCanvas(rnd, 222, 436);
    rnd.brushFields(k);
    k.brushSize = c % 2 ? 55 : 10;
    ref::Engine r = k;
    const paint::Point a{rnd.real(-40, 260), rnd.real(-40, 470)}, b{rnd.real(-40, 260), rnd.real(-40, 470)};
    paint::drawLine(canvasOf(k), brushOf(k), lockOf(k), a, b);
    r.drawLine(a.x, a.y, b.x, b.y);
    expectSame(k, r);
}

// Dabs and lines of one stroke, each blended from the picture as the stroke began.
void strokesCompositedOnce(Random& rnd, int) {
    ref::Engine k = randomCanvas(rnd, rnd.uni(1, 40), rnd.uni(1, 40));
    rnd.brushFields(k);
    if (k.brushSize > 45) k.brushSize = rnd.uni(-2, 30);
    // The base is set before the copy and then left alone, while the pixels change with each of
    // the four operations.
    strokeBase(rnd, k);
    ref::Engine r = k;
    for (int d = 0; d < 4; ++d) {
        if (rnd.chance(50)) {
            const int x = rnd.coordinate(k.texWidth, k.brushSize),
                      y = rnd.coordinate(k.texHeight, k.brushSize);
            kCircleOver(k, x, y);
            r.drawCircleOver(x, y);
        } else {
            const paint::Point a{rnd.real(-20, k.texWidth + 20.0f), rnd.real(-20, k.texHeight + 20.0f)};
            const paint::Point b{rnd.real(-20, k.texWidth + 20.0f), rnd.real(-20, k.texHeight + 20.0f)};
            kLineOver(k, a, b);
            r.drawLineOver(a.x, a.y, b.x, b.y);
        }
        expectSame(k, r);
    }
}

void strokesOnTheFullCanvas(Random& rnd, int c) {
    ref::Engine k = randomCanvas(rnd, 222, 436);
    rnd.brushFields(k);
    k.brushSize = c % 2 ? 55 : 10;
    strokeBase(rnd, k);
    ref::Engine r = k;
    const paint::Point a{rnd.real(-40, 260), rnd.real(-40, 470)}, b{rnd.real(-40, 260), rnd.real(-40, 470)};
    // The dab sits at the start of the line, with its coordinates cut towards zero. The two
    // overlap there, which compares how a second operation treats pixels the stroke has already
    // covered.
    kCircleOver(k, int(a.x), int(a.y));
    r.drawCircleOver(int(a.x), int(a.y));
    kLineOver(k, a, b);
    r.drawLineOver(a.x, a.y, b.x, b.y);
    expectSame(k, r);
}

void regions(Random& rnd, int) {
    regionCase(rnd, rnd.uni(1, 40), rnd.uni(1, 40), 4);
}

void regionsOnTheFullCanvas(Random& rnd, int) {
    regionCase(rnd, 222, 436, 4);
}

// Every fill and lock from the same point of one canvas.
void regionsOnEveryVariantOfOneCanvas(Random& rnd, int) {
    ref::Engine e = blankEngine(rnd.uni(4, 48), rnd.uni(4, 48));
    const int w = e.texWidth, h = e.texHeight;
    e.pixels = rnd.blocks(w, h, palette(rnd, e), rnd.uni(0, 20));
    e.maskPixels = rnd.blocks(w, h, palette(rnd, e), rnd.uni(0, 20));
    e.paintThreshold = threshold(rnd);
    e.canDrawOnBlack = rnd.chance(50);
    const int x = rnd.uni(0, w - 1), y = rnd.uni(0, h - 1);
    for (Region op : kAllRegions) {
        SCOPED_TRACE(testing::Message() << "op " << int(op));
        // Fresh copies for each operation, so none sees the result of another, unlike the sequence
        // in regionCase.
        ref::Engine k = e, r = e;
        kRegion(op, k, x, y);
        rRegion(op, r, x, y);
        expectSame(k, r);
        // expectSame returns only from itself on a failure, so without this check the remaining
        // operations would still run.
        if (testing::Test::HasFatalFailure()) return;
    }
}

struct EquivalenceCase {
    const char* name;
    unsigned seed;
    int cases;  // random cases played from the seed
    // The int is the case number, which some players use to step through sizes or kinds of line in
    // turn.
    void (*play)(Random&, int);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EquivalenceCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const EquivalenceCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row starts its own generator, so rows do not affect one another. Raising a count appends
// cases and leaves the earlier ones as they were.
const EquivalenceCase kCases[] = {
    {"CircleDabs", 101, 400, circleDabs},
    {"CircleDabsOnTheFullCanvas", 102, 12, circleDabsOnTheFullCanvas},
    {"PatternDabs", 103, 300, patternDabs},
    {"CustomBrushStamps", 104, 300, customBrushStamps},
    {"Lines", 105, 300, lines},
    {"LinesOnTheFullCanvas", 106, 6, linesOnTheFullCanvas},
    {"Regions", 107, 500, regions},
    {"RegionsOnTheFullCanvas", 108, 6, regionsOnTheFullCanvas},
    {"RegionsOnEveryVariantOfOneCanvas", 109, 60, regionsOnEveryVariantOfOneCanvas},
    {"StrokesCompositedOnce", 110, 400, strokesCompositedOnce},
    {"StrokesOnTheFullCanvas", 111, 8, strokesOnTheFullCanvas},
};

class Equivalence : public testing::TestWithParam<EquivalenceCase> {};

// Stops at the first difference: one case that differs says all there is to say.
TEST_P(Equivalence, TheKernelMatchesTheReference) {
    const EquivalenceCase& e = GetParam();
    Random rnd(e.seed);
    // The cases share one generator, so case c depends on all the draws before it. To repeat a
    // failure, play the seed from the start up to that case.
    for (int c = 0; c < e.cases && !HasFatalFailure(); ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c << " of seed " << e.seed);
        e.play(rnd, c);
    }
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kernel, Equivalence, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EquivalenceCase>& info) { return info.param.name; });

}  // namespace
