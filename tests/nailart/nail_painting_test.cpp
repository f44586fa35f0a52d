// Painting a nail in the real nail art screen, touched as a child touches it: continuous strokes at any
// speed, one even coat, every colour cell paints what it shows, and the nail's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/touch_dispatch.hpp"
#include "engine/ui/widget.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

namespace {

struct ScreenSize {
    int w, h;
};

bool endsWithPath(const std::string& path, const std::string& tail) {
    return path == tail ||
           (path.size() > tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
            path[path.size() - tail.size() - 1] == '/');
}

paint::Color bytes(eng::Color c) {
    auto b = [](float v) { return paint::Byte(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

class NailPainting : public MenuRun, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        world_->setScreenSize(GetParam().w, GetParam().h);
        agree();
        nav().pushPanel(GameState::HandDecorationPanel);
        frames(2);
        tap("Nails/2/NailContainer");
        seconds(1.2f);
        painter_ = dynamic_cast<Pigmara*>(world_->services().get<GameManager>()->painter());
        ASSERT_TRUE(painter_);
    }

    // The rectangle of the topmost touchable object whose path ends with `tail` (screen pixels, y up).
    eng::Rect rect(const std::string& tail) {
        for (const auto& t : eng::ui::touchTargets(*world_))
            if (endsWithPath(t.path, tail)) return t.screen;
        ADD_FAILURE() << "nothing to touch ends with " << tail;
        return {};
    }
    void finger(eng::InputEvent::Type type, int id, eng::Vec2 p) { world_->input().push({type, id, p}); }
    void tap(const std::string& tail) {
        const eng::Vec2 p = rect(tail).center();
        finger(eng::InputEvent::Type::FingerDown, 5, p);
        frames(1);
        finger(eng::InputEvent::Type::FingerUp, 5, p);
        frames(1);
    }
    // A drag through `points`, one a frame.
    void drag(const std::vector<eng::Vec2>& points) {
        finger(eng::InputEvent::Type::FingerDown, 0, points.front());
        frames(1);
        for (std::size_t k = 1; k < points.size(); ++k) {
            finger(eng::InputEvent::Type::FingerMove, 0, points[k]);
            frames(1);
        }
        finger(eng::InputEvent::Type::FingerUp, 0, points.back());
        frames(1);
    }
    // A point of the nail by its fractions across and up.
    eng::Vec2 onNail(float fx, float fy) {
        const eng::Rect r = rect("PaintNailPanel/Canvas");
        return {r.x + r.w * fx, r.y + r.h * fy};
    }
    // The canvas pixel under a screen point.
    paint::Color pixelAt(eng::Vec2 p) {
        const eng::Rect r = rect("PaintNailPanel/Canvas");
        const int x = std::clamp(int((p.x - r.x) / r.w * painter_->texWidth()), 0, painter_->texWidth() - 1);
        const int y =
            std::clamp(int((p.y - r.y) / r.h * painter_->texHeight()), 0, painter_->texHeight() - 1);
        const std::size_t i = (std::size_t(y) * painter_->texWidth() + x) * 4;
        return {painter_->pixels()[i], painter_->pixels()[i + 1], painter_->pixels()[i + 2],
                painter_->pixels()[i + 3]};
    }
    paint::Color basePixelAt(eng::Vec2 p) {
        const eng::Rect r = rect("PaintNailPanel/Canvas");
        const int x = std::clamp(int((p.x - r.x) / r.w * painter_->texWidth()), 0, painter_->texWidth() - 1);
        const int y =
            std::clamp(int((p.y - r.y) / r.h * painter_->texHeight()), 0, painter_->texHeight() - 1);
        const std::size_t i = (std::size_t(y) * painter_->texWidth() + x) * 4;
        return {painter_->clearPixels()[i], painter_->clearPixels()[i + 1], painter_->clearPixels()[i + 2],
                painter_->clearPixels()[i + 3]};
    }
    // Points every `step` screen pixels from a to b, a included.
    static std::vector<eng::Vec2> steps(eng::Vec2 a, eng::Vec2 b, float step) {
        std::vector<eng::Vec2> out;
        const float length = (b - a).length();
        const int n = std::max(1, int(std::ceil(length / step)));
        for (int k = 0; k <= n; ++k) out.push_back(a + (b - a) * (float(k) / n));
        return out;
    }
    void chooseRedShade() {
        tap("Families/red");
        tap("red/3");
    }

    Pigmara* painter_ = nullptr;
};

TEST_P(NailPainting, OpensWithoutWarningsAndListsTheCanvasOnceAColourIsChosen) {
    // Nothing of the nail, its painter or its canvas warns (other screens' lines are theirs).
    for (const char* text : {"Custom mesh", "connectBrushStokes", "MeshCollider", "Mesh or MeshFilter",
                             "camera", "IsolatedFingerPanel", "nail art", "nailTexture", "FingerLayout"})
        EXPECT_FALSE(log_.contains(text)) << text;
    EXPECT_TRUE(painter_->options.connectBrushStokes);
    chooseRedShade();
    const eng::Rect r = rect("PaintNailPanel/Canvas");
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, r.w) << "the nail stands upright";
}

// A zigzag across the nail at 10, 30 and 60 screen pixels a frame leaves no gap on its centre line.
TEST_P(NailPainting, ZigzagDragsAreContinuousAtEverySpeed) {
    chooseRedShade();
    tap("FingerTabs/1");  // the fine brush: the smallest dabs, the widest gaps to join
    const float scale = GetParam().h / 720.0f;
    for (float speed : {10.0f, 30.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        const eng::Vec2 corners[] = {onNail(0.25f, 0.8f), onNail(0.75f, 0.65f), onNail(0.25f, 0.5f),
                                     onNail(0.75f, 0.35f), onNail(0.25f, 0.2f)};
        std::vector<eng::Vec2> path;
        for (int k = 0; k + 1 < 5; ++k) {
            auto leg = steps(corners[k], corners[k + 1], speed * scale);
            path.insert(path.end(), leg.begin() + (k ? 1 : 0), leg.end());
        }
        drag(path);
        for (int k = 0; k + 1 < 5; ++k)
            for (const eng::Vec2& p : steps(corners[k], corners[k + 1], 1.0f))
                ASSERT_NE(pixelAt(p), basePixelAt(p)) << "a gap at " << p.x << "," << p.y;
        tap("UndoButton");
    }
}

// A slow and a fast broad-brush stroke down the same line lay the same colour along their middles.
TEST_P(NailPainting, SlowAndFastBroadStrokesLayTheSameColour) {
    chooseRedShade();
    tap("FingerTabs/0");
    const float scale = GetParam().h / 720.0f;
    const eng::Vec2 a = onNail(0.5f, 0.8f), b = onNail(0.5f, 0.25f);
    drag(steps(a, b, 2 * scale));
    std::vector<paint::Color> slow;
    for (const eng::Vec2& p : steps(a, b, 3)) slow.push_back(pixelAt(p));
    tap("UndoButton");
    drag(steps(a, b, 60 * scale));
    int k = 0;
    for (const eng::Vec2& p : steps(a, b, 3)) {
        const paint::Color fast = pixelAt(p), s = slow[k++];
        ASSERT_NE(fast, basePixelAt(p));
        ASSERT_LE(std::abs(fast.r - s.r) + std::abs(fast.g - s.g) + std::abs(fast.b - s.b), 3)
            << "at " << p.x << "," << p.y;
    }
}

// Every palette cell paints the colour it shows, on both brushes, and the tap alone switches painting on.
TEST_P(NailPainting, APaletteCellPaintsTheColourItShowsOnBothTabs) {
    for (const char* tab : {"FingerTabs/0", "FingerTabs/1"}) {
        SCOPED_TRACE(tab);
        tap(tab);
        for (const char* cell : {"Palette/0", "Palette/5"}) {
            SCOPED_TRACE(cell);
            tap(cell);
            paint::Color shown{};
            for (const auto& t : eng::ui::touchTargets(*world_)) {
                if (!endsWithPath(t.path, cell)) continue;
                const eng::Object* look = t.object->findChild("Icon");
                ASSERT_TRUE(look);
                shown = bytes(look->getComponent<eng::ui::Widget>()->color);
                break;
            }
            EXPECT_EQ(painter_->paintColor, shown);
            const eng::Vec2 p = onNail(0.5f, 0.5f);
            drag({p});
            const paint::Color base = basePixelAt(p), got = pixelAt(p);
            // One coat: seven eighths of the way from the nail to the shown colour.
            auto coat = [](int from, int to) { return from + (to - from) * 7 / 8; };
            EXPECT_LE(std::abs(got.r - coat(base.r, shown.r)), 1);
            EXPECT_LE(std::abs(got.g - coat(base.g, shown.g)), 1);
            EXPECT_LE(std::abs(got.b - coat(base.b, shown.b)), 1);
            tap("UndoButton");
        }
    }
}

// A square nail shows square: the bare nail covers its whole box, so the shape's mask alone gives its
// outline, on the enlarged nail and on the hand, and each wears its shape's gloss.
TEST_P(NailPainting, TheChosenShapeCutsTheBareNailAndBringsItsGloss) {
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    ASSERT_TRUE(hand);
    hand->tableItemListner("0");
    hand->onItemClicked("NailShape3", "NailShapes");
    frames(2);
    eng::ui::Panel* enlarged = hand->paintNailPanel.get();
    ASSERT_TRUE(enlarged);
    const eng::TexturePtr square = enlarged->clipTexture(),
                          round = world_->resources().loadTexture("NailShapes/NailShape1");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->name(), "NailShape3");
    const eng::TexturePtr paint = painter_->tex();
    ASSERT_TRUE(paint);
    // The top corners (texture rows count up from the bottom): inside the square's mask, outside the
    // round one's, and bare nail under both.
    auto top = [](const eng::TexturePtr& t, int x, int fromTop) {
        return t->pixel32(x * t->width() / 222, t->height() - 1 - fromTop).a;
    };
    for (int x : {14, 222 - 15}) {
        EXPECT_EQ(top(paint, x, 14), 255) << x;
        EXPECT_GT(top(square, x, 14), 200) << x;
        EXPECT_EQ(top(round, x, 14), 0) << x;
    }
    const eng::Object* gloss = enlarged->object().findChild("NailGloss");
    ASSERT_TRUE(gloss);
    ASSERT_TRUE(gloss->getComponent<eng::ui::TextureWidget>()->texture());
    EXPECT_EQ(gloss->getComponent<eng::ui::TextureWidget>()->texture()->name(), "NailGloss3");

    // Back on the hand, every nail is cut square and glossed square.
    hand->closeNailUnapplied();
    frames(2);
    for (int k = 0; k < 5; ++k) {
        eng::Object* holder = hand->nailContainer[k]->object().parent();
        EXPECT_EQ(holder->getComponent<eng::ui::Panel>()->clipTexture(), square) << k;
        EXPECT_EQ(top(hand->nailTexture[k]->texture(), 14, 14), 255) << k;
        const eng::Object* g = holder->findChild("NailGloss");
        ASSERT_TRUE(g) << k;
        EXPECT_EQ(g->getComponent<eng::ui::TextureWidget>()->texture()->name(), "NailGloss3") << k;
    }
}

// The nail box recorded for the fingers sits on the nail drawn in each finger picture: the fingertip
// just under the box's top (a short free edge past it), the box's sides on the finger, and the drawn
// nail reaching down to the box's base with skin right under it.
TEST(FingerPictures, TheNailBoxSitsOnTheDrawnNail) {
    eng::Resources res(eng::defaultResourceRoot());
    const std::optional<std::string> layout = res.loadText("Fingers/FingerLayout.txt");
    ASSERT_TRUE(layout);
    float cx = 0, cy = 0, w = 0, h = 0;
    const std::size_t at = layout->find("\nnail ");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(layout->c_str() + at + 6, "%f %f %f %f", &cx, &cy, &w, &h), 4);
    const int left = int(cx - w / 2), right = int(cx + w / 2), top = int(cy - h / 2),
              bottom = int(cy + h / 2);
    auto light = [](eng::Color32 c) { return int(c.r) + c.g + c.b; };
    // Picture rows from the top; texture rows count up from the bottom.
    auto px = [](const eng::TexturePtr& t, int x, int y) { return t->pixel32(x, t->height() - 1 - y); };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const eng::TexturePtr finger = res.loadTexture("Fingers/" + std::to_string(n));
        ASSERT_TRUE(finger);
        int tip = 0;
        while (tip < finger->height() && px(finger, int(cx), tip).a < 128) ++tip;
        EXPECT_GT(tip, top);
        EXPECT_LT(tip, top + h * 0.15f);
        EXPECT_GT(px(finger, left + 4, int(cy)).a, 200);
        EXPECT_GT(px(finger, right - 4, int(cy)).a, 200);
        // The drawn nail is lighter than the skin: it ends at the box's base.
        const eng::Color32 nail = px(finger, int(cx), bottom - int(h * 0.05f));
        const eng::Color32 skin = px(finger, int(cx), bottom + int(h * 0.06f));
        EXPECT_GT(light(nail), light(skin) + 60);
    }
}

// Undo walks back stroke by stroke, fill and pattern and gem alike, and looks disabled with nothing left;
// a fill covers the nail, a second fill of that colour changes nothing; a stroke that slides in from off
// the nail is one stroke of its own; two fingers paint at once.
TEST_P(NailPainting, UndoWalksBackEveryStepFillAndUnrulyFingers) {
    eng::ui::Button* undo = component<eng::ui::Button>(
        "HandDecorationPanel/IsolatedFingerScene/FingerLeftBar/PaintTools/UndoButton");
    ASSERT_TRUE(undo);
    frames(1);
    EXPECT_FALSE(undo->interactable()) << "nothing to undo on a fresh nail";
    const paint::Buffer bare = painter_->pixels();
    std::vector<paint::Buffer> after;
    for (float fx : {0.2f, 0.4f, 0.6f, 0.8f}) {
        drag(steps(onNail(fx, 0.8f), onNail(fx, 0.2f), 8));
        after.push_back(painter_->pixels());
    }
    EXPECT_TRUE(undo->interactable());
    tap("UndoButton");
    EXPECT_EQ(painter_->pixels(), after[2]) << "one undo after four strokes leaves three";
    for (int k = 0; k < 3; ++k) tap("UndoButton");
    EXPECT_EQ(painter_->pixels(), bare) << "four undos after four strokes leave the bare nail";
    frames(1);
    EXPECT_FALSE(undo->interactable());
    audio_.clearEvents();
    tap("UndoButton");
    EXPECT_EQ(painter_->pixels(), bare);
    EXPECT_TRUE(audio_.events().empty()) << "a disabled undo is silent";

    const eng::Vec2 a = onNail(0.3f, 0.7f), b = onNail(0.3f, 0.3f);
    drag(steps(a, b, 8));
    const paint::Buffer oneStroke = painter_->pixels();
    ASSERT_NE(oneStroke, bare);
    // From the left of the nail, off it, across to its right.
    drag(steps(onNail(-0.4f, 0.5f), onNail(0.8f, 0.5f), 8));
    EXPECT_NE(pixelAt(onNail(0.7f, 0.5f)), basePixelAt(onNail(0.7f, 0.5f)));
    tap("UndoButton");
    EXPECT_EQ(painter_->pixels(), oneStroke) << "the stroke that slid in is one step";

    tap("FillButton");
    for (float fx : {0.1f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(pixelAt(onNail(fx, fy)), painter_->paintColor);
    const paint::Buffer filled = painter_->pixels();
    tap("FillButton");
    EXPECT_EQ(painter_->pixels(), filled);
    // A pattern and a gem are steps too, taken back in their order.
    tap("FingerTabs/3");
    tap("Pattrens/Pattren2");
    tap("FingerTabs/2");
    tap("Gems/Gem4");
    auto* screen = component<IsolatedFingerPanel>("HandDecorationPanel/IsolatedFingerScene");
    ASSERT_TRUE(screen && screen->pattren->texture());
    eng::Object* gems = screen->gemContainerParent->child(0);
    ASSERT_EQ(gems->childCount(), 1);
    // A held gem button is one step, taken back on the gem tab itself.
    const eng::Vec2 size = gems->child(0)->getComponent<eng::ui::Widget>()->size;
    const eng::Vec2 enlarge = rect("EnlargeButton").center();
    finger(eng::InputEvent::Type::FingerDown, 5, enlarge);
    frames(6);
    finger(eng::InputEvent::Type::FingerUp, 5, enlarge);
    frames(1);
    ASSERT_GT(gems->child(0)->getComponent<eng::ui::Widget>()->size.y, size.y);
    tap("UndoButton");
    ASSERT_EQ(gems->childCount(), 1);
    EXPECT_EQ(gems->child(0)->getComponent<eng::ui::Widget>()->size, size);
    tap("UndoButton");
    frames(1);
    EXPECT_EQ(gems->childCount(), 0) << "then the gem goes";
    EXPECT_TRUE(screen->pattren->texture());
    tap("UndoButton");
    EXPECT_FALSE(screen->pattren->texture()) << "then the pattern";
    EXPECT_EQ(painter_->pixels(), filled);
    tap("UndoButton");
    EXPECT_EQ(painter_->pixels(), oneStroke) << "then the fill";
    tap("FingerTabs/0");

    // Two fingers down together, each drawing its own line.
    const eng::Vec2 l0 = onNail(0.25f, 0.8f), r0 = onNail(0.75f, 0.8f);
    finger(eng::InputEvent::Type::FingerDown, 0, l0);
    finger(eng::InputEvent::Type::FingerDown, 1, r0);
    frames(1);
    for (int k = 1; k <= 10; ++k) {
        finger(eng::InputEvent::Type::FingerMove, 0, onNail(0.25f, 0.8f - 0.05f * k));
        finger(eng::InputEvent::Type::FingerMove, 1, onNail(0.75f, 0.8f - 0.05f * k));
        frames(1);
    }
    finger(eng::InputEvent::Type::FingerUp, 0, onNail(0.25f, 0.3f));
    finger(eng::InputEvent::Type::FingerUp, 1, onNail(0.75f, 0.3f));
    frames(1);
    EXPECT_NE(pixelAt(onNail(0.25f, 0.5f)), basePixelAt(onNail(0.25f, 0.5f)));
    EXPECT_NE(pixelAt(onNail(0.75f, 0.5f)), basePixelAt(onNail(0.75f, 0.5f)));
    EXPECT_FALSE(log_.contains("IsolatedFingerPanel")) << "no nail screen error";
}

// The three size buttons set the brush and keep the chosen one golden; the brush tabs choose theirs.
TEST_P(NailPainting, BrushSizeButtonsSetTheBrushAndShowTheChosenOne) {
    auto chosen = [&](const std::string& name) {
        eng::Object* sizes = painter_ ? world_->findByPath(
                                            "Main Camera/HandDecorationPanel/IsolatedFingerScene/"
                                            "FingerLeftBar/PaintTools/BrushSizes")
                                      : nullptr;
        EXPECT_TRUE(sizes);
        if (!sizes) return false;
        const eng::Object* b = sizes->findChild(name);
        return b && b->getComponent<eng::ui::Button>()->normalSprite.ends_with("_selected");
    };
    EXPECT_EQ(painter_->brushSize, IsolatedFingerPanel::kBroadBrush);
    EXPECT_TRUE(chosen("55"));
    tap("BrushSizes/28");
    EXPECT_EQ(painter_->brushSize, 28);
    EXPECT_TRUE(chosen("28"));
    EXPECT_FALSE(chosen("55"));
    tap("FingerTabs/1");
    EXPECT_EQ(painter_->brushSize, IsolatedFingerPanel::kFineBrush);
    EXPECT_TRUE(chosen("10"));
    EXPECT_FALSE(chosen("28"));
}

// A freshly opened nail has a colour loaded: the first family's middle shade, worn by the brush tab's
// tip, and her first rub paints with it; the colour she chose last is the one the next nail opens with.
TEST_P(NailPainting, AFreshNailPaintsAtOnceWithTheColourTheBrushTabWears) {
    const GameManager* manager = world_->services().get<GameManager>();
    const eng::Color* first = manager->catalogue().shadeColour("red", IsolatedFingerPanel::kFamilyShade);
    ASSERT_TRUE(first);
    EXPECT_EQ(painter_->paintColor, bytes(*first));
    auto tip = [&] {
        eng::Object* t = world_->findByPath(
            "Main Camera/HandDecorationPanel/IsolatedFingerScene/FingerLeftBar/FingerTabs/0/Icon/BrushTip");
        return t ? bytes(t->getComponent<eng::ui::Widget>()->color) : paint::Color{};
    };
    frames(1);
    EXPECT_EQ(tip(), painter_->paintColor);
    const eng::Vec2 p = onNail(0.5f, 0.5f);
    drag(steps(onNail(0.3f, 0.5f), onNail(0.7f, 0.5f), 6));
    EXPECT_NE(pixelAt(p), basePixelAt(p)) << "the first rub paints";

    tap("Families/blue");
    frames(1);
    EXPECT_EQ(tip(), painter_->paintColor);
    const paint::Color blue = painter_->paintColor;
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    hand->closeNailUnapplied();
    frames(2);
    tap("Nails/3/NailContainer");
    seconds(1.2f);
    EXPECT_EQ(painter_->paintColor, blue);
    // The rub on the nail closed before is not this nail's to undo.
    EXPECT_FALSE(component<eng::ui::Button>(
                     "HandDecorationPanel/IsolatedFingerScene/FingerLeftBar/PaintTools/UndoButton")
                     ->interactable());
}

// A tapped choice shows it at a glance: the bottle wears the golden frame and stands lifted, the others
// do not; a palette cell takes the mark from the bottle, a gem cell and a pattern cell wear their own.
TEST_P(NailPainting, ATappedBottleLooksDifferentFromTheOthers) {
    auto cellOf = [&](const std::string& tail) -> eng::Object* {
        for (const auto& t : eng::ui::touchTargets(*world_))
            if (endsWithPath(t.path, tail)) return t.object.get();
        return nullptr;
    };
    eng::Object* red = cellOf("Families/red");
    eng::Object* blue = cellOf("Families/blue");
    ASSERT_TRUE(red && blue);
    EXPECT_TRUE(ChoiceMarks::isChosen(*red)) << "the colour loaded on a first visit";
    const float restY = blue->findChild("Icon")->localPosition().y;
    tap("Families/blue");
    EXPECT_TRUE(ChoiceMarks::isChosen(*blue));
    EXPECT_FALSE(ChoiceMarks::isChosen(*red));
    EXPECT_GT(blue->findChild("Icon")->localPosition().y, restY) << "lifted";
    tap("Families/red");
    EXPECT_TRUE(ChoiceMarks::isChosen(*red));
    EXPECT_FALSE(ChoiceMarks::isChosen(*blue));
    EXPECT_EQ(blue->findChild("Icon")->localPosition().y, restY) << "settled back";
    tap("Families/blue");
    tap("FingerTabs/0");  // the shades give way to the palette
    tap("Palette/4");
    EXPECT_FALSE(ChoiceMarks::isChosen(*blue)) << "one colour is chosen at a time";
    EXPECT_TRUE(ChoiceMarks::isChosen(*cellOf("Palette/4")));
    tap("FingerTabs/2");
    tap("Gems/Gem2");
    EXPECT_TRUE(ChoiceMarks::isChosen(*cellOf("Gems/Gem2")));
    tap("FingerTabs/3");
    tap("Pattrens/Pattren3");
    EXPECT_TRUE(ChoiceMarks::isChosen(*cellOf("Pattrens/Pattren3")));
}

// After the darkest skin shade is chosen on the hand, the enlarged finger wears it: the two skins'
// typical luminance lies within a few levels.
TEST_P(NailPainting, TheEnlargedFingerWearsTheHandsSkinShade) {
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    auto* screen = component<IsolatedFingerPanel>("HandDecorationPanel/IsolatedFingerScene");
    ASSERT_TRUE(hand && screen);
    hand->closeNailUnapplied();
    frames(2);
    hand->tableItemListner("1");
    hand->onItemClicked("SkinShade4", "SkinShades");
    tap("Nails/2/NailContainer");
    seconds(1.2f);
    // The median luminance of a picture's opaque pixels: its skin, which covers most of it.
    auto skin = [](const eng::TexturePtr& t) {
        std::vector<int> l;
        for (int y = 0; y < t->height(); y += 3)
            for (int x = 0; x < t->width(); x += 3) {
                const eng::Color32 c = t->pixel32(x, y);
                if (c.a == 255) l.push_back((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
            }
        std::nth_element(l.begin(), l.begin() + l.size() / 2, l.end());
        return l.empty() ? -1 : l[l.size() / 2];
    };
    const eng::TexturePtr handSkin = hand->screenTextures[1]->texture();
    const eng::TexturePtr fingerSkin = screen->fingerTxt->getComponent<eng::ui::TextureWidget>()->texture();
    ASSERT_TRUE(handSkin && fingerSkin);
    EXPECT_EQ(handSkin->name(), "SkinShade4");
    EXPECT_LE(std::abs(skin(handSkin) - skin(fingerSkin)), 4)
        << "hand " << skin(handSkin) << ", finger " << skin(fingerSkin);
    EXPECT_GT(std::abs(skin(fingerSkin) - skin(world_->resources().loadTexture("Fingers/SkinShade1"))), 30)
        << "not the light finger";
}

INSTANTIATE_TEST_SUITE_P(Screens, NailPainting,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
