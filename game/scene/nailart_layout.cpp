#include "game/scene/nailart_layout.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/drag_follow.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/screen_fit.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/toolkit.hpp"
#include "engine/ui/upright_layout.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/catalogue.hpp"
#include "game/core/hint.hpp"
#include "game/fx/nail_gloss.hpp"
#include "game/paint/pigmara.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/screens/decoration/category_tabs.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/nailart/gem_adjustment.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"
#include "game/screens/nailart/nail_touch.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

// The finger picture is 520 x 1080; its nail box, from the picture's top-left, is read from
// Fingers/FingerLayout.txt when it is there.
constexpr Vec2 kFingerPicture{520, 1080};
constexpr float kFingerScale = 0.85f;
// The finger's width at its widest, the bottom edge, outline included, in picture pixels.
constexpr float kFingerWidth = 488;
constexpr int kPaintLayer = 8;
constexpr float kCell = 150;
// Five whole rows and the top of a sixth, which shows that the list scrolls; the top row stands
// below the settings gear.
constexpr float kListTop = 310;
constexpr float kListHeight = 5 * kCell + 50;
constexpr float kListY = kListTop - kListHeight / 2;
// Three groups, each in one place: painting (the brushes, their sizes, fill and undo) and decorating
// (gems, patterns) on the left; finishing the nail under the settings gear at the right edge; and
// between it and the nail the lists of what the open tab offers. Columns from the bars' edges:
constexpr float kLeftColumns[] = {0, 155};
constexpr float kFinishColumn = 140;
constexpr float kListColumn = 530;   // the lists: polish palette, gems, patterns
constexpr float kInnerColumn = 305;  // the polish bottles or the gem controls
// Rows of the painting group, and the decorating group's row below it.
constexpr float kPaintRows[] = {400, 240, 80, -80};
constexpr float kDecorateRow = -320;
constexpr float kToolSize = 150;
// The bars' widths: the whole finger stands between them at every shape from 4:3.
constexpr ui::Insets kBesideTools{.left = 335, .right = 690};

// Held upright (a phone): the painting group in two rows at the top, decorating left of the finger
// and finishing right of it, and at the bottom the polish bottles (or the gem controls) over the
// open list, which scrolls across. The nail stands between the bands as large as the room allows.
constexpr float kUprightPaintRows[] = {-110, -270};             // from the top edge
constexpr float kUprightSideColumn = 455;                       // from the middle, either side
constexpr float kUprightSideRows[] = {-450, -615, -800, -965};  // from the top edge
constexpr float kUprightBottles = 460;                          // from the bottom edge
constexpr float kUprightList = 225;                             // the list's middle, from the bottom edge
constexpr float kUprightListWidth = 1000;
constexpr ui::Insets kUprightBands{.left = 160, .right = 160, .top = 360, .bottom = 560};

// Where something stands, and how large it is, on a wide screen and upright.
struct Place {
    Ref<Object> object;
    Vec3 wide, upright;
};
struct Resize {
    Ref<ui::Widget> widget;
    Vec2 wide, upright;
};
struct Upright {
    std::vector<Place> places;
    std::vector<Resize> sizes;
    std::vector<Ref<Object>> lists;
    Ref<Object> leftBar, rightBar, finishBar, stage, finger, strip;
    Vec2 nailCentre, nailSize;  // in the stage's space, on a wide screen
    void place(Object& o, Vec3 upright) { places.push_back({&o, o.localPosition(), upright}); }
    void resize(Object& o, Vec2 upright) {
        if (auto* w = o.getComponent<ui::Widget>()) sizes.push_back({w, w->size, upright});
    }
};

struct NailBox {
    Vec2 centre{260, 361};
    Vec2 size{333, 654};
};

NailBox loadNailBox(Resources& res) {
    NailBox box;
    const std::optional<std::string> file = res.loadText("Fingers/FingerLayout.txt");
    if (!file || file->empty()) {
        logWarning("nail art: Fingers/FingerLayout.txt is missing; the nail sits where it usually does");
        return box;
    }
    const std::string& text = *file;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        float cx, cy, w, h;
        if (line.rfind("nail ", 0) == 0) {
            if (std::sscanf(line.c_str() + 5, "%f %f %f %f", &cx, &cy, &w, &h) == 4 && w > 0 && h > 0)
                box = {{cx, cy}, {w, h}};
            else
                logError("nail art: cannot read the nail line \"" + line + "\"");
        }
    }
    return box;
}

// Keeps the painting engine's quad exactly over the enlarged nail, wherever the screen's fitting
// puts it: touches are hit-tested against this quad in world space.
class NailCanvasQuad : public ComponentOf<NailCanvasQuad> {
  public:
    Vec2 size;
    void onCreate() override { place(); }
    void onUpdate() override { place(); }
    // Follows its object's place; again with nothing moved, it changes nothing.
    float idleFor() const override { return kIdleForever; }

  private:
    void place() {
        const Vec2 h{size.x / 2, size.y / 2};
        // Around the quad from the bottom-left, as the texture coordinates go.
        const std::array<Vec2, 4> local{{{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}}};
        const std::array<Vec2, 4> uv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        const Affine2 toWorld = object().worldMatrix();
        const float z = object().worldPosition().z;
        std::array<Vec3, 4> worldCorners, localCorners;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec2 p = toWorld.apply(local[k]);
            worldCorners[k] = {p.x, p.y, z};
            localCorners[k] = {local[k].x, local[k].y, 0};
        }
        if (auto* collider = getComponent<phys::MeshCollider>()) {
            collider->corners = worldCorners;
            collider->uv = uv;
        }
        if (auto* filter = getComponent<MeshFilter>()) filter->setQuad(localCorners, uv);
    }
};

// A square cell that clicks, springs and sounds; what it does is the caller's.
Object& cell(Object& parent, const std::string& name, const std::string& sprite, float size,
             std::vector<ui::Binding> onClick) {
    Object& o = parent.world().create(name, &parent);
    o.addComponent<phys::TouchArea>()->size = {size, size};
    Object& look = ui::sprite(o, {.name = "Icon", .sprite = sprite, .size = {size, size}, .depth = 4});
    addClickSpring(look);
    onClick.insert(onClick.begin(), {ui::bind(look, "ResetToBeginning"), ui::bind(look, "PlayForward")});
    o.addComponent<ui::Button>()->onClick = std::move(onClick);
    addClickSound(o);
    return o;
}

// A clipped vertical scroll whose content, named `contentName`, lays its cells out in columns.
Object& scrollGrid(Object& parent, const std::string& name, const std::string& contentName, int columns,
                   float width) {
    World& w = parent.world();
    Object& holder = w.create(name, &parent);
    Object& scroll = w.create("Scroll", &holder);
    auto* clip = scroll.addComponent<ui::Panel>();
    clip->depth = 9;  // panels draw by their own depth: above the finger screen's own

    clip->clipping = true;
    clip->touchWholeOnly = true;
    clip->clipSize = {width, kListHeight};
    scroll.addComponent<ui::ScrollView>()->axes = ui::ScrollAxes::Vertical;
    Object& content = w.create(contentName, &scroll);
    content.setLocalPosition({-float(columns - 1) * kCell / 2, kListHeight / 2 - kCell / 2, 0});
    auto* grid = content.addComponent<ui::Grid>();
    grid->cellWidth = kCell;
    grid->cellHeight = kCell;
    grid->perLine = columns;
    return holder;
}

// Gems and patterns: cells named by their key under the object named after their folder.
Object& pictureList(Object& parent, Object& screen, const std::string& name, const std::string& folder,
                    const ItemDictionary& items, Vec2 picture) {
    Object& list = scrollGrid(parent, name, folder, 2, 2 * kCell + 20);
    Object& content = *list.child(0)->child(0);
    Resources& res = parent.world().resources();
    for (const auto& [key, item] : items) {
        Object& c =
            cell(content, key, "cell_frame", 140, {ui::bindSenderAndParentName(screen, "OnItemClicked")});
        ui::texture(
            c,
            {.name = "Picture", .texture = res.loadTexture(folder + "/" + key), .size = picture, .depth = 5});
    }
    return list;
}

// A colour cell wears the colour it paints.
void tint(Object& colourCell, Color colour) {
    if (auto* look = colourCell.child(0)->getComponent<ui::Widget>()) look->color = colour;
}

Object& gemButton(Object& parent, const std::string& name, const std::string& sprite, Vec3 position) {
    return iconButton(parent, {.name = name, .sprite = sprite, .position = position, .size = 140});
}

// A gem button that changes the current gem a step a frame while it is held.
void holdToAdjust(Object& button, const GemAdjustSetting& setting) {
    button.addComponent<GemAdjustment>()->setting = setting;
    if (auto* b = button.getComponent<ui::Button>()) {
        b->onPress.push_back(ui::bind(button, "OnPress", {true}));
        b->onRelease.push_back(ui::bind(button, "OnPress", {false}));
    }
}

// The painter, made while it is on screen under the hand's root; the nail takes it in later.
Pigmara& nailCanvas(Object& handRoot, const TexturePtr& blankNail, Vec2 nailSize) {
    World& w = handRoot.world();
    Object& canvas = w.create("Canvas", &handRoot);
    canvas.setActive(false);
    canvas.setLayer(kPaintLayer);
    auto* renderer = canvas.addComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("CanvasNail");
    material->addSlot("_MainTex");
    material->setTexture("_MainTex", blankNail);
    renderer->sharedMaterial = material;
    // The nail's paint widget shows the canvas, cut to the nail's shape.
    renderer->visible = false;
    const Vec2 half{nailSize.x / 2, nailSize.y / 2};
    canvas.addComponent<MeshFilter>()->setQuad(
        {{{-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}}},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
    canvas.addComponent<phys::MeshCollider>();
    canvas.addComponent<NailCanvasQuad>()->size = nailSize;
    // Scripts and tests find the surface a touch paints by its name; gems stand over it.
    canvas.addComponent<phys::TouchArea>()->size = nailSize;
    auto* painter = canvas.addComponent<Pigmara>();
    // The engine builds its plain quad (so joining strokes cannot wrap round a mesh, and it has nothing
    // to warn about) and NailCanvasQuad puts that quad back over the nail before any touch is tested.
    painter->options.createCanvasMesh = true;
    painter->options.connectBrushStokes = true;
    painter->options.compositeStrokesOnce = true;
    // One coat nearly covers the nail in the chosen colour; a second stroke deepens it to the full shade.
    painter->options.brushAlphaStrength = 0.875f;
    painter->options.undoEnabled = true;
    painter->options.paintLayerMask = 1u << kPaintLayer;
    // Left on: it starts when the finger screen first shows, which switches it off until a shade is chosen.
    canvas.setActive(true);
    return *painter;
}

// The enlarged finger and its nail: what the nail is made of, and where it stands.
struct EnlargedNail {
    Object* fingerGroup;
    Object* finger;
    Object* clip;
    Object* paint;
    Object* pattern;
    Object* gemHolder;
    Vec3 centre;
};

// The finger at its picture's size in a smaller group, so the nail box keeps the picture's pixels,
// standing on the bottom edge between the bars so the finger never floats; the painter goes onto
// its nail.
EnlargedNail fingerAndNail(Object& root, const NailBox& box, const TexturePtr& blankNail,
                           const TexturePtr& roundNail, Pigmara& painter) {
    World& w = root.world();
    Resources& res = w.resources();
    const Vec2 nailSize = box.size;
    Object& stage = w.create("FingerStage", &root);
    auto* fit = stage.addComponent<ui::ScreenFit>();
    fit->anchor = {0, -1};
    fit->margins = kBesideTools;
    // The whole finger fits between the bars: nothing stands over its edges.
    fit->contain = {kFingerWidth * kFingerScale, kFingerPicture.y * kFingerScale};
    Object& fingerGroup = w.create("FingerGroup", &stage);
    fingerGroup.setLocalScale({kFingerScale, kFingerScale, 1});
    fingerGroup.setLocalPosition({0, kFingerPicture.y * kFingerScale / 2, 0});
    Object& finger = ui::texture(
        fingerGroup,
        {.name = "Finger", .texture = res.loadTexture("Fingers/1"), .size = kFingerPicture, .depth = 1});
    // It takes the touches around the nail, and shows where the finger is to what checks that no
    // control covers it.
    finger.addComponent<phys::TouchArea>()->size = {kFingerWidth, kFingerPicture.y};
    const Vec3 nailCentre{box.centre.x - kFingerPicture.x / 2, kFingerPicture.y / 2 - box.centre.y, 0};
    Object& clip = ui::panel(fingerGroup, {.name = "PaintNailPanel",
                                           .position = nailCentre,
                                           .depth = 9,
                                           .clipSize = nailSize,
                                           .clipTexture = roundNail});
    Object& paint =
        ui::texture(clip, {.name = "NailPaint", .texture = blankNail, .size = nailSize, .depth = 1});
    Object& pattern = ui::texture(clip, {.name = "NailPattern", .size = nailSize, .depth = 2});
    // Below the gems: where a finger comes down on the nail, the gem chosen last lands.
    Object& nailTouch = w.create("NailTouch", &clip);
    nailTouch.addComponent<phys::TouchArea>()->size = nailSize;
    nailTouch.addComponent<NailTouch>()->screen = &root;
    Object& gemHolder = w.create("GemContainerParent", &clip);
    Object& gloss = ui::texture(clip, {.name = "NailGloss", .size = nailSize, .depth = 6});
    gloss.addComponent<NailGloss>()->clip = clip.getComponent<ui::Panel>();
    Object& canvas = painter.object();
    canvas.setParent(&clip, false);
    canvas.setLocalPosition({0, 0, 0});
    painter.nailTexture = paint.getComponent<ui::TextureWidget>();
    return {&fingerGroup, &finger, &clip, &paint, &pattern, &gemHolder, nailCentre};
}

// A rounded board behind a group of controls, so that the group reads as one place.
void groupBoard(Object& parent, const std::string& name, Vec3 centre, Vec2 size) {
    ui::sprite(parent,
               {.name = name, .sprite = "panel_strip_v", .position = centre, .size = size, .depth = 1});
}

// The four tabs: the broad and the fine brush head the painting group, the gems and the patterns
// make the decorating group below it.
Object& toolTabs(Object& left, Object& root) {
    Object& tabs = left.world().create("FingerTabs", &left);
    tabs.addComponent<CategoryTabs>();
    const char* tabSprites[] = {"tab_broad_brush", "tab_fine_brush", "tab_gems", "tab_patterns"};
    const Vec3 places[] = {{kLeftColumns[0], kPaintRows[0], 0},
                           {kLeftColumns[0], kPaintRows[1], 0},
                           {kLeftColumns[0], kDecorateRow, 0},
                           {kLeftColumns[1], kDecorateRow, 0}};
    for (int k = 0; k < 4; ++k) {
        const std::string name = std::to_string(k);
        Object& t = iconButton(tabs, {.name = name,
                                      .sprite = tabSprites[k],
                                      .position = places[k],
                                      .size = kToolSize,
                                      .onClick = {ui::bind(root, "TableItemListner", {name}),
                                                  ui::bind(tabs, "Select", {name})}});
        if (auto* b = t.getComponent<ui::Button>()) {
            b->pressedSprite = std::string(tabSprites[k]) + "_selected";
            b->disabledSprite = "";
        }
    }
    return tabs;
}

// Finishing the nail, under the settings gear at the right edge: apply to this nail or to all,
// then, apart, start this nail again and take its pattern off.
Object& nailButtons(Object& root) {
    Object& bar = pinnedGroup(root, "FinishBar", {1, 0}, {kFinishColumn, 0});
    groupBoard(bar, "Board", {0, -45, 0}, {200, 700});
    Object& actions = root.world().create("NailButtons", &bar);
    iconButton(actions, {.name = "ApplyOneButton",
                         .sprite = "button_apply_one",
                         .position = {0, 225, 0},
                         .size = kToolSize,
                         .onClick = {ui::bind(root, "ApplyOnOne")}});
    Object& applyAll = iconButton(actions, {.name = "ApplyAllButton",
                                            .sprite = "button_apply_all",
                                            .position = {0, 60, 0},
                                            .size = kToolSize,
                                            .onClick = {ui::bind(root, "ApplyDecoration")}});
    addPulse(applyAll, 0.05f);
    iconButton(actions, {.name = "ResetFingerButton",
                         .sprite = "button_reset",
                         .position = {0, -145, 0},
                         .size = kToolSize,
                         .onClick = {ui::bind(root, "OnResetFingerClicked")}});
    iconButton(actions, {.name = "RemovePatternButton",
                         .sprite = "button_remove_pattern",
                         .position = {0, -310, 0},
                         .size = kToolSize,
                         .onClick = {ui::bind(root, "RemoveNailPattern")}});
    return bar;
}

// The brush's own tools, where the gem controls stand on the gem tab: three sizes, fill, undo.
Object& paintTools(Object& left, Object& root, Object& tabs) {
    World& w = left.world();
    Object& tools = w.create("PaintTools", &left);
    // The sizes, named by their radius in canvas pixels; the chosen one keeps its golden look.
    Object& brushSizes = w.create("BrushSizes", &tools);
    brushSizes.addComponent<CategoryTabs>();
    const struct {
        int radius;
        const char* sprite;
    } sizes[] = {{IsolatedFingerPanel::kBroadBrush, "button_brush_large"},
                 {28, "button_brush_medium"},
                 {IsolatedFingerPanel::kFineBrush, "button_brush_small"}};
    for (int k = 0; k < 3; ++k) {
        const std::string name = std::to_string(sizes[k].radius);
        Object& b = iconButton(brushSizes, {.name = name,
                                            .sprite = sizes[k].sprite,
                                            .position = {kLeftColumns[1], kPaintRows[k], 0},
                                            .size = kToolSize,
                                            .onClick = {ui::bind(root, "OnBrushSizeClicked", {name}),
                                                        ui::bind(brushSizes, "Select", {name})}});
        if (auto* button = b.getComponent<ui::Button>()) {
            button->pressedSprite = std::string(sizes[k].sprite) + "_selected";
            button->disabledSprite = "";
        }
    }
    // The broad and the fine brush tabs set their own sizes: the size buttons show it.
    for (int k = 0; k < 2; ++k) {
        const int radius = k == 0 ? IsolatedFingerPanel::kBroadBrush : IsolatedFingerPanel::kFineBrush;
        if (auto* tab = tabs.findChild(std::to_string(k))
                            ? tabs.findChild(std::to_string(k))->getComponent<ui::Button>()
                            : nullptr)
            tab->onClick.push_back(ui::bind(brushSizes, "Select", {std::to_string(radius)}));
    }
    // The screen opens on the broad brush.
    tabs.getComponent<CategoryTabs>()->select("0");
    brushSizes.getComponent<CategoryTabs>()->select(std::to_string(IsolatedFingerPanel::kBroadBrush));
    iconButton(tools, {.name = "FillButton",
                       .sprite = "button_fill",
                       .position = {kLeftColumns[0], kPaintRows[2], 0},
                       .size = kToolSize,
                       .onClick = {ui::bind(root, "OnFillClicked")}});
    iconButton(tools, {.name = "UndoButton",
                       .sprite = "button_undo",
                       .position = {kLeftColumns[0], kPaintRows[3], 0},
                       .size = kToolSize,
                       .onClick = {ui::bind(root, "OnUndoClicked")}});
    return tools;
}

// Beside the gem list while it shows: the current gem and the buttons that change it.
Object& gemControls(Object& right, Object& root, Object*& preview) {
    Object& controls = right.world().create("GemControls", &right);
    controls.setLocalPosition({-kInnerColumn, 0, 0});
    ui::sprite(controls, {.name = "PreviewFrame",
                          .sprite = "cell_frame",
                          .position = {0, 400, 0},
                          .size = {140, 140},
                          .depth = 3});
    preview =
        &ui::texture(controls, {.name = "Preview", .position = {0, 400, 0}, .size = {100, 100}, .depth = 4});
    holdToAdjust(gemButton(controls, "ShrinkButton", "button_shrink", {0, 245, 0}),
                 gem_buttons::kApplyContration);
    holdToAdjust(gemButton(controls, "EnlargeButton", "button_enlarge", {0, 90, 0}),
                 gem_buttons::kApplyExpand);
    holdToAdjust(gemButton(controls, "RotateLeftButton", "button_rotate_left", {0, -65, 0}),
                 gem_buttons::kApplyLeftRotation);
    holdToAdjust(gemButton(controls, "RotateRightButton", "button_rotate_right", {0, -220, 0}),
                 gem_buttons::kApplyRightRotation);
    iconButton(controls, {.name = "DeleteGemButton",
                          .sprite = "button_delete_gem",
                          .position = {0, -375, 0},
                          .size = 140,
                          .onClick = {ui::bind(root, "OnDeleteclicked")}});
    controls.setActive(false);
    return controls;
}

// The polish: the family bottles in the inner column, the palette's list in the outer.
Object& colourList(Object& right, Object& root, const Catalogue& catalogue) {
    Object& colours = right.world().create("ColorList", &right);
    Object& families = right.world().create("Families", &colours);
    families.setLocalPosition({-kInnerColumn, 0, 0});
    int k = 0;
    for (const auto& [key, family] : catalogue.colourFamilies) {
        Object& f =
            cell(families, key, "family_" + key, 140, {ui::bind(root, "BaseColorItemClicked", {key})});
        // Touching, never overlapping: seven bottles from near the top to clear of the bottom edge.
        f.setLocalPosition({0, 20 + 3 * 140.0f - 140.0f * float(k++), 0});
    }
    Object& palette = scrollGrid(colours, "PaletteList", "Palette", 2, 2 * kCell + 20);
    palette.setLocalPosition({-kListColumn, kListY, 0});
    Object& paletteCells = *palette.child(0)->child(0);
    for (std::size_t n = 0; n < catalogue.palette.size(); ++n)
        tint(cell(paletteCells, std::to_string(n), "palette_cell", 140,
                  {ui::bindSenderAndParentName(root, "OnItemClicked")}),
             catalogue.palette[n]);
    return colours;
}

// The shades of the chosen family stand over the palette, two columns of four.
Object& shadeGrid(Object& right, Object& root, IsolatedFingerPanel& screen, const Catalogue& catalogue) {
    Object& grid =
        ui::panel(right, {.name = "ColorShadesGrid", .position = {-kListColumn, kListY, 0}, .depth = 10});
    // The board covers the whole palette, its last row too (the board's picture has a wide shadow
    // below), and takes the touches between the shades.
    Object& backing = ui::sprite(grid, {.name = "Backing",
                                        .sprite = "dialog_panel",
                                        .position = {0, -40, 0},
                                        .size = {340, 890},
                                        .depth = 1});
    backing.addComponent<phys::TouchArea>();
    for (const auto& [key, family] : catalogue.colourFamilies) {
        Object& list = ui::panel(grid, {.name = key, .depth = 11});
        for (std::size_t k = 0; k < family.shades.size(); ++k) {
            Object& s = cell(list, std::to_string(k), "shade_cell", 140,
                             {ui::bindSender(root, "ColorShadesItemClicked")});
            tint(s, family.shades[k].colour);
            const std::size_t row = k / 2;
            s.setLocalPosition({k % 2 == 0 ? -75.0f : 75.0f, 225 - 150.0f * float(row), 0});
        }
        list.setActive(false);
        screen.colorsShades.emplace_back(&list);
    }
    grid.setActive(false);
    return grid;
}

// A placed gem: its own button makes it the one the controls change.
Object& gemTemplate(Object& root) {
    World& w = root.world();
    Object& gem = w.createTemplate("Gem");
    gem.setActive(false);
    auto* gemPicture = gem.addComponent<ui::TextureWidget>();
    gemPicture->setTexture(w.resources().loadTexture("Gems/Gem1"));
    // Over the paint, the pattern and the gloss, on the enlarged nail and on the hand's.
    gemPicture->depth = 7;
    // Its whole picture takes the finger, at every size; dragged, it stays on the nail.
    gem.addComponent<phys::TouchArea>();
    auto* follow = gem.addComponent<ui::DragFollow>();
    follow->confined = true;
    follow->insideShare = 0.6f;
    auto* tapGem = gem.addComponent<ui::Button>();
    tapGem->onClick = {ui::bindSender(root, "OngemClicked")};
    tapGem->onRelease = {ui::bindSender(root, "OnGemDropped")};
    // A drag is one step back for undo.
    tapGem->onPress.push_back(ui::bind(root, "NoteNailBefore"));
    tapGem->onRelease.push_back(ui::bind(root, "KeepNailChange"));
    return gem;
}

// The first time, a finger slides over the nail until the first dab hides it.
Object& paintCue(const EnlargedNail& nail, Vec2 nailSize, Pigmara& painter) {
    Object& cue = ui::panel(*nail.fingerGroup, {.name = "FingerCue", .position = nail.centre, .depth = 12});
    const Vec2 cueSize{220, 260};  // its fingertip at the top centre
    Object& hintFinger =
        ui::sprite(cue, {.name = "HintFinger", .sprite = "hint_finger", .size = cueSize, .depth = 1});
    hintFinger.addComponent<Hint>();
    auto* slide = hintFinger.addComponent<ui::TweenPosition>();
    slide->from = {-nailSize.x * 0.22f, -cueSize.y / 2 + nailSize.y * 0.2f, 0};
    slide->to = {nailSize.x * 0.22f, -cueSize.y / 2 - nailSize.y * 0.05f, 0};
    slide->duration = 0.9f;
    slide->curve = ui::Ease::InOut;
    slide->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*slide);
    hintFinger.setLocalPosition(slide->from);
    painter.swipeTxt = &hintFinger;
    cue.setActive(false);
    return cue;
}

ui::Button* buttonNamed(Object& root, const char* name) {
    Object* o = root.findDescendant(name);
    return o ? o->getComponent<ui::Button>() : nullptr;
}

// Every cell of `lists` shows it is chosen when tapped; the marks live on `holder`.
void markChoices(Object& holder, const std::vector<Object*>& lists) {
    auto* marks = holder.addComponent<ChoiceMarks>();
    for (Object* list : lists) {
        if (!list) continue;
        marks->lists.emplace_back(list);
        for (Object* c : list->children())
            if (auto* b = c->getComponent<ui::Button>())
                b->onClick.push_back(ui::bindSender(holder, "Choose"));
    }
}

// What shows a choice or a button with nothing to do, found by name wherever the layout puts it.
void wireLooks(Object& root, IsolatedFingerPanel& screen, const EnlargedNail& nail, Object& shades) {
    screen.undoButton = buttonNamed(root, "UndoButton");
    screen.removePatternButton = buttonNamed(root, "RemovePatternButton");
    if (ui::Button* b = buttonNamed(root, "DeleteGemButton")) screen.gemButtons.emplace_back(b);
    for (const char* name : {"ShrinkButton", "EnlargeButton", "RotateLeftButton", "RotateRightButton"}) {
        ui::Button* b = buttonNamed(root, name);
        if (!b) continue;
        screen.gemButtons.emplace_back(b);
        // A hold is one step back for undo.
        b->onPress.insert(b->onPress.begin(), ui::bind(root, "NoteNailBefore"));
        b->onRelease.push_back(ui::bind(root, "KeepNailChange"));
        if (auto* adjust = b->object().getComponent<GemAdjustment>()) adjust->gemHolder = nail.gemHolder;
    }
    // The brush tabs' tips wear the paint colour.
    for (const char* tab : {"0", "1"}) {
        Object* t =
            root.findDescendant("FingerTabs") ? root.findDescendant("FingerTabs")->findChild(tab) : nullptr;
        Object* icon = t ? t->findChild("Icon") : nullptr;
        if (!icon) continue;
        const std::string sprite = tab[0] == '0' ? "tab_broad_brush_tip" : "tab_fine_brush_tip";
        const auto* look = icon->getComponent<ui::Sprite>();
        const Vec2 size = look ? look->size : Vec2{150, 150};
        Object& tip = ui::sprite(*icon, {.name = "BrushTip", .sprite = sprite, .size = size, .depth = 6});
        screen.brushTips.emplace_back(tip.getComponent<ui::Widget>());
    }
    Object* colours = root.findDescendant("ColorList");
    if (colours) markChoices(*colours, {colours->findChild("Families"), root.findDescendant("Palette")});
    std::vector<Object*> shadeLists;
    for (const Ref<Object>& list : screen.colorsShades) shadeLists.push_back(list.get());
    markChoices(shades, shadeLists);
    if (Object* gems = root.findDescendant("Gems")) {
        markChoices(*gems, {gems});
        screen.gemCells = gems;
    }
    if (Object* patterns = root.findDescendant("Pattrens")) markChoices(*patterns, {patterns});
}

// Every place the upright layout moves, from the top edge for the bars at the top, from the bottom
// edge for the bottom band and from the finishing column's top for that column.
Upright uprightPlaces(Object& root, const EnlargedNail& nail, const NailBox& box, Object& tools, Object& tabs,
                      Object& right, Object& shades, Object& controls, Object& colours, Object& gems,
                      Object& patterns) {
    Upright u;
    Object& left = *tabs.parent();
    u.leftBar = &left;
    u.rightBar = &right;
    u.finishBar = root.findChild("FinishBar");
    u.stage = root.findChild("FingerStage");
    u.finger = nail.finger;
    u.strip = right.findChild("Strip");
    const Vec3 group = nail.fingerGroup->localPosition();
    u.nailCentre = {group.x + nail.centre.x * kFingerScale, group.y + nail.centre.y * kFingerScale};
    u.nailSize = box.size * kFingerScale;

    const Vec3 tabPlaces[] = {{-450, kUprightPaintRows[0], 0},
                              {-300, kUprightPaintRows[0], 0},
                              {-kUprightSideColumn, kUprightSideRows[0], 0},
                              {-kUprightSideColumn, kUprightSideRows[1], 0}};
    for (int k = 0; k < tabs.childCount() && k < 4; ++k) u.place(*tabs.child(k), tabPlaces[k]);
    if (Object* fill = tools.findChild("FillButton")) u.place(*fill, {-150, kUprightPaintRows[0], 0});
    if (Object* undo = tools.findChild("UndoButton")) u.place(*undo, {0, kUprightPaintRows[0], 0});
    if (Object* sizes = tools.findChild("BrushSizes"))
        for (int k = 0; k < sizes->childCount(); ++k)
            u.place(*sizes->child(k), {-450 + 150.0f * float(k), kUprightPaintRows[1], 0});
    if (Object* board = left.findChild("PaintBoard")) {
        u.place(*board, {-225, (kUprightPaintRows[0] + kUprightPaintRows[1]) / 2, 0});
        u.resize(*board, {620, 330});
    }
    if (Object* board = left.findChild("DecorateBoard")) {
        u.place(*board, {-kUprightSideColumn, (kUprightSideRows[0] + kUprightSideRows[1]) / 2, 0});
        u.resize(*board, {190, 360});
    }
    if (Object* finish = u.finishBar.get()) {
        if (Object* board = finish->findChild("Board")) {
            u.place(*board, {0, (kUprightSideRows[0] + kUprightSideRows[3]) / 2, 0});
            u.resize(*board, {190, kUprightSideRows[0] - kUprightSideRows[3] + 180});
        }
        if (Object* buttons = finish->findChild("NailButtons"))
            for (int k = 0; k < buttons->childCount() && k < 4; ++k)
                u.place(*buttons->child(k), {0, kUprightSideRows[k], 0});
    }

    if (Object* strip = u.strip.get()) {
        u.place(*strip, {0, 290, 0});
        u.resize(*strip, {1080, 580});
        // Over the finger, which passes under the bottom band.
        strip->getComponent<ui::Widget>()->depth = 2;
    }
    u.place(controls, {0, 0, 0});
    for (int k = 0; k < controls.childCount(); ++k) {
        Object& c = *controls.child(k);
        const bool preview = c.name() == "PreviewFrame" || c.name() == "Preview";
        u.place(c, {preview ? -375 : -225 + 150.0f * float(k - 2), kUprightBottles, 0});
    }
    if (Object* families = colours.findChild("Families")) {
        u.place(*families, {0, 0, 0});
        for (int k = 0; k < families->childCount(); ++k)
            u.place(*families->child(k), {-450 + 150.0f * float(k), kUprightBottles, 0});
    }
    for (Object* list : {colours.findChild("PaletteList"), &gems, &patterns}) {
        if (!list) continue;
        u.place(*list, {0, kUprightList, 0});
        u.lists.push_back(list);
    }
    u.place(shades, {0, kUprightList, 0});
    for (int f = 0; f < shades.childCount(); ++f) {
        Object& part = *shades.child(f);
        if (part.name() == "Backing") {
            u.place(part, {0, 0, 0});
            u.resize(part, {kUprightListWidth + 40, 340});
            continue;
        }
        for (int k = 0; k < part.childCount(); ++k) {
            const int row = k / 4;
            u.place(*part.child(k), {-225 + 150.0f * float(k % 4), 75 - 150.0f * float(row), 0});
        }
    }
    return u;
}

void pin(Object* o, bool upright, Vec2 anchor, Vec2 offset, Vec2 uprightAnchor, Vec2 uprightOffset) {
    if (!o) return;
    auto* fit = o->getComponent<ui::ScreenFit>();
    fit->anchor = upright ? uprightAnchor : anchor;
    fit->offset = upright ? uprightOffset : offset;
}

// A list of two columns going down, or upright, of two rows going across.
void turnList(Object& holder, bool upright) {
    Object* scroll = holder.findChild("Scroll");
    if (!scroll || scroll->childCount() == 0) return;
    if (auto* spring = scroll->getComponent<ui::SpringMotion>()) spring->setEnabled(false);
    if (auto* sv = scroll->getComponent<ui::ScrollView>()) {
        const Vec3 at = scroll->localPosition();
        sv->moveBy({-at.x, -at.y});
        sv->axes = upright ? ui::ScrollAxes::Horizontal : ui::ScrollAxes::Vertical;
    }
    if (auto* clip = scroll->getComponent<ui::Panel>())
        clip->clipSize =
            upright ? Vec2{kUprightListWidth, 2 * kCell + 10} : Vec2{2 * kCell + 20, kListHeight};
    Object& content = *scroll->child(0);
    content.setLocalPosition(upright ? Vec3{-kUprightListWidth / 2 + kCell / 2, kCell / 2, 0}
                                     : Vec3{-kCell / 2, kListHeight / 2 - kCell / 2, 0});
    if (auto* grid = content.getComponent<ui::Grid>()) {
        grid->arrangement = upright ? ui::Grid::Arrangement::Vertical : ui::Grid::Arrangement::Horizontal;
        grid->reposition();
    }
}

void arrange(const Upright& u, bool upright) {
    for (const Place& p : u.places)
        if (Object* o = p.object.get()) o->setLocalPosition(upright ? p.upright : p.wide);
    for (const Resize& r : u.sizes)
        if (ui::Widget* w = r.widget.get()) w->size = upright ? r.upright : r.wide;
    for (const Ref<Object>& l : u.lists)
        if (Object* o = l.get()) turnList(*o, upright);
    pin(u.leftBar.get(), upright, {-1, 0}, {90, 0}, {0, 1}, {0, 0});
    pin(u.rightBar.get(), upright, {1, 0}, {0, 0}, {0, -1}, {0, 0});
    pin(u.finishBar.get(), upright, {1, 0}, {kFinishColumn, 0}, {1, 1}, {540 - kUprightSideColumn, 0});
    if (Object* o = u.strip.get())
        if (auto* strip = o->getComponent<ui::Sprite>())
            strip->setSpriteName(upright ? "dialog_panel" : "panel_strip_v");
    if (Object* o = u.stage.get()) {
        auto* fit = o->getComponent<ui::ScreenFit>();
        fit->margins = upright ? kUprightBands : kBesideTools;
        fit->anchor = upright ? Vec2{0, 0} : Vec2{0, -1};
        fit->pivot = upright ? u.nailCentre : Vec2{};
        // Upright the nail fills the room between the bands, the finger passing under the bottom one.
        fit->contain = upright ? Vec2{kFingerWidth * kFingerScale + 20, u.nailSize.y * 1.05f}
                               : Vec2{kFingerWidth * kFingerScale, kFingerPicture.y * kFingerScale};
        fit->largest = upright ? 3 : 1;
    }
    if (Object* o = u.finger.get())
        if (auto* touch = o->getComponent<phys::TouchArea>()) {
            // Upright, from the fingertip to just below the nail, where the bottom band begins.
            touch->size = upright ? Vec2{kFingerWidth, 518} : Vec2{kFingerWidth, kFingerPicture.y};
            touch->center = upright ? Vec2{0, 1} : Vec2{};
        }
}

}  // namespace

IsolatedFingerPanel& buildNailArtScreen(Object& handRoot, HandDecorationPanel& hand, Object& handContent,
                                        Object& handNextButton, const Catalogue& catalogue) {
    World& w = handRoot.world();
    Resources& res = w.resources();
    // The bare nail over its whole box; the clipping panel's mask gives it the chosen shape.
    const TexturePtr blankNail = res.loadTexture(Pigmara::kBlankNail);
    const TexturePtr roundNail = res.loadTexture("NailShapes/NailShape1");
    const NailBox box = loadNailBox(res);
    Pigmara& painter = nailCanvas(handRoot, blankNail, box.size);

    // Fields are set before the screen first shows, when it reads them.
    Object& root = ui::panel(handRoot, {.name = "IsolatedFingerScene", .depth = 8});
    root.setActive(false);
    auto* screen = root.addComponent<IsolatedFingerPanel>();
    coverTexture(root, res.loadTexture(HandDecorationPanel::kPlainBackground), -9, "FingerBackground");
    const EnlargedNail nail = fingerAndNail(root, box, blankNail, roundNail, painter);

    // On the left, painting above decorating; finishing at the right edge.
    Object& left = pinnedGroup(root, "FingerLeftBar", {-1, 0}, {90, 0});
    const float across = kLeftColumns[1] - kLeftColumns[0] + 170;
    const float middle = (kLeftColumns[0] + kLeftColumns[1]) / 2;
    groupBoard(left, "PaintBoard", {middle, (kPaintRows[0] + kPaintRows[3]) / 2, 0},
               {across, kPaintRows[0] - kPaintRows[3] + 200});
    groupBoard(left, "DecorateBoard", {middle, kDecorateRow, 0}, {across, 200});
    Object& tabs = toolTabs(left, root);
    nailButtons(root);
    Object& tools = paintTools(left, root, tabs);

    // The lists on the right: colours (the bottles and the palette), gems, patterns; and the shades.
    Object& right = pinnedGroup(root, "FingerRightBar", {1, 0}, {0, 0});
    // Clear of the settings gear above the finishing group.
    const float outer = kListColumn + kCell / 2 + 85, inner = kInnerColumn - 77;
    groupBoard(right, "Strip", {-(outer + inner) / 2, 0, 0}, {outer - inner, 1040});
    Object* preview = nullptr;
    Object& controls = gemControls(right, root, preview);
    Object& colours = colourList(right, root, catalogue);
    Object& gems = pictureList(right, root, "GemList", "Gems", catalogue.gems, {110, 110});
    Object& patterns = pictureList(right, root, "PatternList", "Pattrens", catalogue.patterns, {70, 130});
    gems.setLocalPosition({-kListColumn, kListY, 0});
    patterns.setLocalPosition({-kListColumn, kListY, 0});
    gems.setActive(false);
    patterns.setActive(false);
    Object& shades = shadeGrid(right, root, *screen, catalogue);

    Object& gem = gemTemplate(root);
    Object& cue = paintCue(nail, box.size, painter);

    screen->visualCue = &cue;
    screen->colorShadesGrid = &shades;
    screen->fingerTxt = nail.finger;
    screen->subScrollViews = {&colours, &gems, &patterns};
    screen->screenTextures = {nail.pattern->getComponent<ui::TextureWidget>()};
    screen->gem = &gem;
    screen->preview = preview->getComponent<ui::TextureWidget>();
    screen->panningObject = &controls;
    screen->nailPanelTexture = nail.paint->getComponent<ui::TextureWidget>();
    screen->pattren = nail.pattern->getComponent<ui::TextureWidget>();
    screen->pigmara = &painter.object();
    screen->gemContainerParent = nail.gemHolder;
    screen->nextButton = &handNextButton;
    screen->currentPanel = &root;
    screen->handDecorationPanel = &handContent;
    screen->pigmaraing = &painter;
    screen->paintTools = &tools;
    wireLooks(root, *screen, nail, shades);

    root.addComponent<ui::UprightLayout>()->arrange =
        [u = uprightPlaces(root, nail, box, tools, tabs, right, shades, controls, colours, gems, patterns)](
            bool upright) { arrange(u, upright); };

    hand.isolatedFingerScene = &root;
    hand.paintNailPanel = nail.clip->getComponent<ui::Panel>();
    hand.nailPainter = &painter;
    return *screen;
}

}  // namespace varnique
