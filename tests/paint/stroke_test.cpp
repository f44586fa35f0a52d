// A stroke composited once: its colour does not depend on how its dabs and lines overlap.
#include <gtest/gtest.h>

#include "helpers.hpp"

using namespace painttest;

namespace {

ref::Engine strokeCanvas(int brushSize, float strength) {
    ref::Engine e = blankEngine(120, 200);
    e.brushSize = brushSize;
    e.brushAlphaStrength = strength;
    setPaint(e, {200, 30, 60, 255});
    e.strokeBase = e.pixels;
    return e;
}

// Every pixel that differs from white has the one colour `c`.
void expectOneColour(const ref::Engine& e, Px c) {
    int painted = 0;
    for (int y = 0; y < e.texHeight; ++y) {
        for (int x = 0; x < e.texWidth; ++x) {
            const Px p = at(e, x, y);
            if (p == Px{255, 255, 255, 255}) continue;
            ++painted;
            ASSERT_EQ(p, c) << "at " << x << "," << y;
        }
    }
    EXPECT_GT(painted, 0);
}

}  // namespace

TEST(Strokes, SlowAndFastStrokesLayTheSameEvenColour) {
    for (float strength : {0.5f, 0.75f, 0.3f}) {
        SCOPED_TRACE(strength);
        ref::Engine once = strokeCanvas(20, strength);
        kCircleOver(once, 60, 100);
        const Px coat = at(once, 60, 100);
        EXPECT_NE(coat, (Px{200, 30, 60, 255}));  // a coat, not the paint itself

        // Slow: a dab every pixel down the canvas, all in one stroke; fast: two dabs and their line.
        ref::Engine slow = strokeCanvas(20, strength), fast = strokeCanvas(20, strength);
        for (int y = 30; y <= 170; ++y) kCircleOver(slow, 60 + (y % 7), y);
        kCircleOver(fast, 30, 30);
        kCircleOver(fast, 90, 170);
        kLineOver(fast, {30, 30}, {90, 170});
        expectOneColour(slow, coat);
        expectOneColour(fast, coat);

        // The plain dabs of the same slow stroke pile up: darker where they overlap most.
        ref::Engine piled = strokeCanvas(20, strength);
        for (int y = 30; y <= 170; ++y) kCircle(piled, 60, y);
        EXPECT_LT(at(piled, 60, 100)[1], coat[1]);
    }
}

TEST(Strokes, ASecondStrokeDeepensTheFirst) {
    ref::Engine e = strokeCanvas(20, 0.5f);
    kCircleOver(e, 60, 100);
    const Px first = at(e, 60, 100);
    kCircleOver(e, 60, 100);
    EXPECT_EQ(at(e, 60, 100), first);
    e.strokeBase = e.pixels;  // the next stroke begins
    kCircleOver(e, 60, 100);
    EXPECT_EQ(first[0], 227);  // 255 -> 227 -> 213 toward 200, each step truncated
    EXPECT_EQ(at(e, 60, 100)[0], 213);
}

TEST(Strokes, ABaseShorterThanTheCanvasPaintsNothing) {
    ref::Engine e = strokeCanvas(20, 0.5f);
    e.strokeBase.pop_back();
    EXPECT_EQ(kCircleOver(e, 60, 100), 0);
    EXPECT_EQ(kLineOver(e, {10, 10}, {100, 190}), 0);
    EXPECT_EQ(changed(e.pixels, blankEngine(120, 200).pixels), 0);
}
