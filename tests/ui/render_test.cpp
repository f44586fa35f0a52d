/*
 * Builds small scenes, runs them for some frames and checks what the render system put in its draw
 * list: order, alpha, clipping, masks, labels and partly filled pictures. No renderer is set here,
 * so the checks read vertices, indices and commands straight from the list. Order is tested with
 * squares that carry a letter in their red channel, which is read back from the vertices. The list
 * belongs to the last frame run, so a change to a widget shows in it only after another call of
 * frames().
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/ui/ui_fixture.hpp"

using namespace eng;
using uitest::Scene;

namespace {

// A drawable that paints a square whose red channel names it.
class Marker : public ComponentOf<Marker, render::Drawable> {
  public:
    int queue = render::kUiQueue;
    int depth = 0;
    // Character code of the letter, which travels through the vertex colour and comes back out in
    // drawnOrder().
    std::uint8_t id = 0;
    int renderQueue() const override { return queue; }
    int drawDepth() const override { return depth; }
    void draw(render::DrawSink& sink, const render::DrawState& s) const override {
        Quad q;
        // A square of 20 by 20 units around the object's own origin, taken to the target by the
        // state's transform, so moves and turns of the object show in the vertices.
        q.corners = Quad::cornersOf({-10, -10, 20, 20}, s.toTarget);
        // The small addition keeps the id intact through the float: 65 / 255 + 0.001 times 255 is
        // about 65.26, which becomes 65 again whether it is rounded or cut off.
        q.tint = {id / 255.0f + 0.001f, 0, 0, s.alpha};
        // The clip goes along with the quad instead of being applied here, which lets the clip
        // test see what the sink makes of it.
        q.clip = s.clip;
        sink.quad(q);
    }
};

// Names the object after its letter and returns the marker, so a case can go on to switch off
// either the component or its object.
Marker& mark(Scene& s, Object& parent, char id, int depth = 0, int queue = render::kUiQueue) {
    Object& o = s.world.create(std::string(1, id), &parent);
    auto* m = o.addComponent<Marker>();
    m->id = std::uint8_t(id);
    m->depth = depth;
    m->queue = queue;
    return *m;
}

// Reads one letter from every fourth vertex, so it holds only for lists made of four-cornered
// quads such as those of Marker. Six squares would give 24 vertices and six letters.
std::string drawnOrder(const DrawList& l) {
    std::string out;
    for (std::size_t i = 0; i < l.vertices().size(); i += 4) out += char(l.vertices()[i].color.r);
    return out;
}

// Four bytes a pixel in the order red, green, blue, alpha: a 2 x 2 picture takes 16 bytes.
TexturePtr solid(int w, int h, Color32 c) {
    std::vector<std::uint8_t> px(std::size_t(w * h * 4));
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    return std::make_shared<Texture>(w, h, std::move(px));
}

// The builder is a plain function pointer, so the lambdas in the table can't capture anything and
// get all they need from the scene.
struct OrderCase {
    const char* name;
    void (*build)(Scene&);
    const char* order;
};

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrder, FollowsQueuePanelDepthWidgetDepthAndTreeOrder) {
    Scene s;
    GetParam().build(s);
    s.frames();
    EXPECT_EQ(drawnOrder(s.render->drawList()), GetParam().order);
}

// The case names become part of the test names, where GoogleTest takes letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"TreeOrderOnTies", [](Scene& s) { mark(s, *s.root, 'A'), mark(s, *s.root, 'B'); }, "AB"},
        OrderCase{"WidgetDepth", [](Scene& s) { mark(s, *s.root, 'A', 2), mark(s, *s.root, 'B', 1); }, "BA"},
        OrderCase{"PanelDepthBeforeWidgetDepth",
                  [](Scene& s) {
                      // The widget depths, 0 and 9, point the other way from the panel depths, 1
                      // and 0. B comes first only if the panel's depth is compared before the
                      // widget's.
                      mark(s, ui::panel(*s.root, {.name = "P1", .depth = 1}), 'A', 0);
                      mark(s, ui::panel(*s.root, {.name = "P0", .depth = 0}), 'B', 9);
                  },
                  "BA"},
        OrderCase{"NestedPanelsOrderGlobally",
                  [](Scene& s) {
                      // Depths 5, 2 and 3 sort to B, C, A. The inner panel goes below its own
                      // parent, and a panel from elsewhere in the tree comes between the two.
                      Object& outer = ui::panel(*s.root, {.name = "Outer", .depth = 5});
                      mark(s, outer, 'A');
                      mark(s, ui::panel(outer, {.name = "Inner", .depth = 2}), 'B');
                      mark(s, ui::panel(*s.root, {.name = "Other", .depth = 3}), 'C');
                  },
                  "BCA"},
        OrderCase{"RenderQueueOverEverything",
                  [](Scene& s) {
                      // A has the lowest panel and widget depth in the scene but a higher queue,
                      // and is still painted last, over a depth of 50 on both counts.
                      mark(s, *s.root, 'A', 0, render::kUiQueue + 100);
                      mark(s, ui::panel(*s.root, {.name = "Top", .depth = 50}), 'B', 50);
                  },
                  "BA"},
        OrderCase{"SwitchedOffAndDisabledDrawNothing",
                  [](Scene& s) {
                      mark(s, *s.root, 'A');
                      // The two switches differ: B's whole object is inactive, while C's object
                      // stays active and only its marker is disabled.
                      mark(s, *s.root, 'B').object().setActive(false);
                      mark(s, *s.root, 'C').setEnabled(false);
                  },
                  "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The factors multiply down the tree: 0.5 of the outer panel, 0.5 of the inner and 0.8 of the
// widget make 0.2 in the vertex.
TEST(Render, PanelAlphaMultipliesTheWholeSubtree) {
    Scene s;
    Object& outer = ui::panel(*s.root, {.name = "Outer", .alpha = 0.5f});
    Object& inner = ui::panel(outer, {.name = "Inner", .alpha = 0.5f});
    Object& w = ui::texture(inner, {.name = "W", .texture = solid(1, 1, {255, 255, 255, 255})});
    w.getComponent<ui::Widget>()->alpha = 0.8f;
    s.frames();
    ASSERT_EQ(s.render->drawList().vertices().size(), 4u);
    EXPECT_EQ(s.render->drawList().vertices()[0].color.a, toByte(0.2f));
}

// B lies outside both panels, A is a straight square across the outer panel's right edge, and C is
// the same square turned by 45 degrees, which can't be cut to a rectangle and stay a quad.
TEST(Render, ClipRectanglesIntersectAndFollowTheirPanel) {
    Scene s;
    Object& outer = ui::panel(*s.root, {.name = "Outer", .clipping = true, .clipSize = {300, 300}});
    Object& inner = ui::panel(
        outer, {.name = "Inner", .position = {150, 0, 0}, .clipping = true, .clipSize = {300, 150}});
    mark(s, *s.root, 'B');
    mark(s, inner, 'A');
    mark(s, inner, 'C').object().setLocalRotation(45);
    s.frames();
    const auto& l = s.render->drawList();
    ASSERT_EQ(drawnOrder(l), "BAC");
    // Outer: x -150..150, inner: 0..300 and y -75..75 units; 2/3 pixel a unit around (640, 360).
    // A straight quad is cut to the clip here (its right half lies outside the outer panel)...
    EXPECT_NEAR(l.vertices()[4].position.x, 640 + 140 * 2.0f / 3, 0.01);
    // A reaches from 140 to 160 units, and the outer panel ends at 150: 640 + 150 * 2 / 3 = 740.
    // Uncut, the corner would be at about 746.7.
    EXPECT_NEAR(l.vertices()[5].position.x, 740, 0.01);
    EXPECT_NEAR(l.vertices()[5].position.y, 360 - 10 * 2.0f / 3, 0.01);
    // ...a turned one keeps the clip rectangle for the renderer.
    const auto& cmds = l.commands();
    // Three quads make two commands: A was already cut to its clip and needs none afterwards, so
    // it shares the first command with B.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[0].clipped);
    ASSERT_TRUE(cmds[1].clipped);
    // The intersection runs from 0 to 150 units across and from -75 to 75 down, which makes 100 by
    // 100 pixels starting at (640, 310).
    EXPECT_NEAR(cmds[1].clip.x, 640, 0.01);
    EXPECT_NEAR(cmds[1].clip.w, 100, 0.01);
    EXPECT_NEAR(cmds[1].clip.y, 310, 0.01);
    EXPECT_NEAR(cmds[1].clip.h, 100, 0.01);
}

// The masked subtree is painted into a texture of the panel's own, and the screen's list gets just
// one quad showing it. The test follows the count of composite updates to see which changes
// repaint that texture.
TEST(Render, AClipTextureMasksTheWholeSubtreeAndRecompositesOnlyOnChange) {
    Scene s;
    // A 4x2 mask: opaque on its left half.
    std::vector<std::uint8_t> m(4 * 2 * 4, 255);
    // Clears the alpha byte of the two right columns. For x = 2, y = 1 the index is (4 + 2) * 4 +
    // 3 = 27.
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) m[std::size_t((y * 4 + x) * 4 + 3)] = 0;
    auto mask = std::make_shared<Texture>(4, 2, std::move(m));
    Object& nail = ui::panel(*s.root, {.name = "Nail", .clipSize = {400, 200}, .clipTexture = mask});
    Object& plain = ui::panel(nail, {.name = "Plain"});  // a panel inside is masked too
    Object& paint = ui::texture(plain, {.name = "Paint",
                                        .texture = solid(1, 1, {255, 255, 255, 255}),
                                        .size = {400, 200},
                                        .color = {1, 0, 0, 1}});
    // A layer of the mask's own size lands texel on pixel: its one opaque texel covers pixel (1, 0).
    auto dotted = solid(4, 2, {0, 0, 0, 0});
    dotted->setPixel32(1, 0, {0, 255, 0, 255});
    ui::texture(plain, {.name = "Pattern", .texture = dotted, .size = {400, 200}, .depth = 1});
    s.frames();
    auto* panel = nail.getComponent<ui::Panel>();
    ASSERT_TRUE(panel->composite());
    const Texture& c = *panel->composite();
    EXPECT_EQ(c.pixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(c.pixel32(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(c.pixel32(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(c.pixel32(2, 0).a, 0);
    EXPECT_EQ(c.pixel32(3, 1).a, 0);
    // Paint and Pattern don't appear in the list themselves, as they are already in the composite.
    ASSERT_EQ(s.render->drawList().commands().size(), 1u);
    EXPECT_EQ(s.render->drawList().commands()[0].texture, &c);

    // Four frames have now run in all, and only the first had to composite.
    s.frames(3);
    EXPECT_EQ(panel->compositeUpdates(), 1);
    panel->alpha = 0.5f;  // fading the panel costs no composite
    s.frames();
    EXPECT_EQ(panel->compositeUpdates(), 1);
    // The fade is in the colour of the panel's quad, which is why the texture can stay as it is.
    EXPECT_EQ(s.render->drawList().vertices()[0].color.a, toByte(0.5f));
    // A widget's colour is part of the painted pixels, so this change does need a second
    // composite.
    paint.getComponent<ui::Widget>()->color = {0, 0, 1, 1};
    s.frames();
    EXPECT_EQ(panel->compositeUpdates(), 2);
    EXPECT_EQ(panel->composite()->pixel32(0, 0), (Color32{0, 0, 255, 255}));
}

// The sprite is looked for while frames run, so a warning without a memory would appear five times
// here.
TEST(Render, AMissingSpriteWarnsOnceAndDrawsNothing) {
    Scene s;
    Log::Capture log;
    ui::sprite(*s.root, {.name = "Ghost", .sprite = "no_such_sprite"});
    s.frames(5);
    EXPECT_EQ(log.count("Missing sprite: no_such_sprite"), 1);
    EXPECT_TRUE(s.render->drawList().empty());
}

// Stands in for a real text rasterizer, with sizes that can be worked out by hand: half the pixel
// size for each byte of text, so "Hello" at 40 is 5 * 40 / 2 = 100 wide and 40 high.
class CountingRasterizer : public TextRasterizer {
  public:
    int renders = 0;
    TexturePtr render(std::string_view text, const TextStyle& st) override {
        ++renders;
        return std::make_shared<Texture>(int(text.size() * st.pixelSize / 2), int(st.pixelSize));
    }
    // Uses the same formula as render() but leaves the counter alone, so measuring a text doesn't
    // pass for drawing it.
    Vec2 measure(std::string_view text, const TextStyle& st) override {
        return {text.size() * st.pixelSize / 2, st.pixelSize};
    }
};

TEST(Render, ALabelRastersOncePerChangeOfTextOrStyle) {
    Scene s;
    CountingRasterizer raster;
    s.world.setService<TextRasterizer>(&raster);
    Object& o = ui::label(*s.root, {.name = "Title", .text = "Hello", .fontSize = 40});
    auto* l = o.getComponent<ui::Label>();
    s.frames(3);
    EXPECT_EQ(raster.renders, 1);
    EXPECT_EQ(l->size, (Vec2{100, 40}));
    // The colour isn't part of the raster: a tint can change without a new texture.
    l->color = {1, 0, 0, 1};
    s.frames();
    EXPECT_EQ(raster.renders, 1);
    // A frame runs after each of the two edits, so that each accounts for one of the two further
    // renders.
    l->text = "Hello!";
    s.frames();
    l->fontSize = 20;
    s.frames();
    EXPECT_EQ(raster.renders, 3);
    EXPECT_EQ(s.render->drawList().vertices().size(), 4u);
}

// The warning names the label by its path from the scene's root object, and comes once over three
// frames.
TEST(Render, ALabelWithoutARasterizerWarnsAndDrawsNothing) {
    Scene s;
    Log::Capture log;
    ui::label(*s.root, {.name = "Title", .text = "Hello"});
    s.frames(3);
    EXPECT_EQ(log.count("No text rasterizer: the label UI/Title shows nothing"), 1);
    EXPECT_TRUE(s.render->drawList().empty());
}

// Half of a horizontal fill narrows both the quad and its texture coordinates, so the picture is
// cut and not squeezed: 200 units become 100, or about 66.7 pixels, and u ends at 0.5.
TEST(Render, FillAmountIsClampedAndCutsThePicture) {
    Scene s;
    Object& o =
        ui::texture(*s.root, {.name = "Ring", .texture = solid(2, 2, {0, 255, 0, 255}), .size = {200, 200}});
    auto* w = o.getComponent<ui::TextureWidget>();
    w->setFillAmount(1.5f);
    EXPECT_EQ(w->fillAmount(), 1);
    w->setFillAmount(-0.2f);
    EXPECT_EQ(w->fillAmount(), 0);

    w->fill = ui::FillMethod::Horizontal;
    w->setFillAmount(0.5f);
    s.frames();
    const auto& v = s.render->drawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 200 * 0.5f * 2 / 3, 0.01);
    EXPECT_FLOAT_EQ(v[1].uv.x, 0.5f);

    w->fill = ui::FillMethod::Radial;
    // Four points make a fan of two triangles, hence six indices. The last point is the middle of
    // the right edge, at (1, 0.5).
    w->setFillAmount(0.25f);  // centre, top, top-right corner, right
    s.frames();
    EXPECT_EQ(s.render->drawList().vertices().size(), 4u);
    EXPECT_EQ(s.render->drawList().indices().size(), 6u);
    EXPECT_NEAR(s.render->drawList().vertices()[3].uv.x, 1, 1e-5);
    EXPECT_NEAR(s.render->drawList().vertices()[3].uv.y, 0.5, 1e-5);

    // An empty fill adds no geometry at all, not even a quad of zero width.
    w->setFillAmount(0);
    s.frames();
    EXPECT_TRUE(s.render->drawList().empty());
}

TEST(Render, PixelPerfectTakesTheTexturesSize) {
    Scene s;
    Object& o = ui::texture(*s.root, {.name = "Hand", .texture = solid(37, 81, {1, 2, 3, 255})});
    auto* w = o.getComponent<ui::TextureWidget>();
    // Sets the size during the call, so it can be checked before a frame has run.
    w->makePixelPerfect();
    EXPECT_EQ(w->size, (Vec2{37, 81}));
    w->clearTexture();
    s.frames();
    EXPECT_TRUE(s.render->drawList().empty());
}

}  // namespace
