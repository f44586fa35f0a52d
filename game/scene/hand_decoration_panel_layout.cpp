#include <algorithm>
#include <string>

#include "engine/core/camera.hpp"
#include "engine/core/png.hpp"
#include "engine/core/resources.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/screen_fit.hpp"
#include "engine/ui/upright_layout.hpp"
#include "game/capture/capture_screen_shot.hpp"
#include "game/catalogue/catalogue.hpp"
#include "game/core/hint.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/fx/nail_gloss.hpp"
#include "game/paint/pigmara.hpp"
#include "game/scene/decoration_hand_layout.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/nailart_layout.hpp"
#include "game/scene/photo_reward_layout.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/decoration/category_tabs.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/decoration/photo_reward.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

// From the bottom edge of the free area: the hand, a little smaller than its picture, stands on it.
constexpr Vec3 kHandPosition{0, 500, 0};
constexpr float kHandScale = 0.92f;
// The hand from its wrist to the top of its nails' touch areas, across the touch areas of the
// thumb's and the little finger's nails: it grows into the free space up to kHandGrowth (on a
// wide screen the nails' areas near the top edge) and shrinks where the free space is narrower
// (a 4:3 tablet).
constexpr Vec2 kHandBox{760, 900};
constexpr float kHandGrowth = 1.25f;
// The room the tools take beside the hand: the tabs and their list on the left, the buttons on the right.
constexpr ui::Insets kBesideTools{.left = 490, .right = 230};
// The hand is smallest on the narrowest layout, 4:3 (narrower screens show it letterboxed).
constexpr float kSmallestHand =
    kHandScale *
    std::min({kHandGrowth,
              (1080 * Camera::kNarrowestAspect - kBesideTools.left - kBesideTools.right) / kHandBox.x,
              1080 / kHandBox.y});
// The shorter side of a nail's or finger's touch area in the picture's pixels: a fingertip's 140
// design units where the hand is smallest, and more wherever it is larger.
constexpr float kTouchSide = 140 / kSmallestHand + 1;
// The photo view's frame, with a little room around it, and the room its buttons take on either
// side; the frame's centre in the stage stands at the middle of the free area.
constexpr Vec2 kFrameBox{1230, 1140};
constexpr Vec2 kFrameCentre{kHandPosition.x, 500};
constexpr ui::Insets kBesidePhoto{.left = 340, .right = 330};
constexpr float kCellPitch = 180;
constexpr float kCellSide = 170;
// Five whole cells and half of a sixth, which shows that the list scrolls; clear of the bottom edge.
constexpr float kListHeight = 1000;
constexpr float kListY = 30;

struct Pin {
    Vec2 anchor, offset;
};
constexpr Pin kLeftBarPin{{-1, 0}, {120, 0}};
// Fingertips of the cues that point left: at the first tab, from the bar, and at a list's first
// item, from the list.
constexpr Vec3 kTabCue{95, 330, 0};
constexpr Vec3 kFirstItemCue{100, kListHeight / 2 - kCellPitch / 2, 0};
// Short enough beside a list to stay clear of the index finger's nail where the hand is large
// (16:10), and beside the ring finger's nail clear of the settings button where it is small (4:3).
constexpr float kCueScale = 0.85f;

struct Category {
    const char* tab;
    const char* folder;
    const ItemDictionary& items;
    Vec2 picture;  // the size of an item's picture in its cell
};

// Turns a hint finger to point at `fingertip` (rotated 90 it points left), bobbing towards it.
void aimHint(Object& hint, Vec3 fingertip, float rotation) {
    auto* picture = hint.getComponent<ui::Sprite>();
    const float scale = picture ? picture->size.x / 220 : 1;
    // The fingertip is at the top centre of the picture, 130 above its middle.
    Affine2 turn = Affine2::trs({0, 0}, rotation, {scale, scale});
    Vec2 down = turn.applyVector({0, -130});
    Vec3 centre{fingertip.x + down.x, fingertip.y + down.y, 0};
    hint.setLocalPosition(centre);
    hint.setLocalRotation(rotation);
    Vec2 back = turn.applyVector({0, -36});
    if (auto* bob = hint.getComponent<ui::TweenPosition>()) {
        bob->from = centre;
        bob->to = {centre.x + back.x, centre.y + back.y, 0};
    }
}

// A pointing finger that bobs towards what it points at. Its size is `scale` of the full picture's.
Object& hintFinger(Object& parent, const std::string& name, Vec3 fingertip, float rotation, float scale = 1) {
    Object& hint = ui::sprite(
        parent, {.name = name, .sprite = "hint_finger", .size = Vec2{220, 260} * scale, .depth = 8});
    hint.addComponent<Hint>();
    auto* bob = hint.addComponent<ui::TweenPosition>();
    bob->duration = 0.55f;
    bob->curve = ui::Ease::InOut;
    bob->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*bob);
    aimHint(hint, fingertip, rotation);
    return hint;
}

// One catalogue entry: named by its key, under the object named after its folder.
Object& itemCell(Object& list, Object& screen, const std::string& folder, const std::string& key,
                 Vec2 pictureSize) {
    World& w = list.world();
    Object& cell = w.create(key, &list);
    cell.addComponent<phys::TouchArea>()->size = {kCellSide, kCellSide};
    ui::sprite(cell, {.name = "Frame", .sprite = "cell_frame", .size = {kCellSide, kCellSide}, .depth = 3});
    Object& picture = ui::texture(cell, {.name = "Picture",
                                         .texture = w.resources().loadTexture(folder + "/" + key),
                                         .size = pictureSize,
                                         .depth = 4});
    addClickSpring(picture);
    auto* b = cell.addComponent<ui::Button>();
    b->onClick = {ui::bind(picture, "ResetToBeginning"), ui::bind(picture, "PlayForward"),
                  ui::bindSenderAndParentName(screen, "OnItemClicked"), ui::bindSender(list, "Choose")};
    addClickSound(cell);
    return cell;
}

// A scrolling column of the category's items, the first at the top.
Object& itemList(Object& strip, Object& screen, const Category& c) {
    World& w = strip.world();
    Object& holder = w.create(std::string(c.folder) + "List", &strip);
    holder.setLocalPosition({0, kListY, 0});
    Object& scroll = w.create("Scroll", &holder);
    auto* clip = scroll.addComponent<ui::Panel>();
    clip->depth = 2;
    clip->clipping = true;
    clip->touchWholeOnly = true;
    clip->clipSize = {250, kListHeight};
    scroll.addComponent<ui::ScrollView>()->axes = ui::ScrollAxes::Vertical;

    Object& content = w.create(c.folder, &scroll);
    content.setLocalPosition({0, kListHeight / 2 - kCellPitch / 2, 0});
    auto* grid = content.addComponent<ui::Grid>();
    grid->arrangement = ui::Grid::Arrangement::Vertical;
    grid->cellWidth = 200;
    grid->cellHeight = kCellPitch;
    // The item tapped last shows it is the chosen one.
    content.addComponent<ChoiceMarks>();
    for (const auto& [key, item] : c.items) itemCell(content, screen, c.folder, key, c.picture);
    return holder;
}

Object& tab(Object& tabs, Object& screen, int number, const std::string& sprite, float y) {
    const std::string name = std::to_string(number);
    Object& t = iconButton(
        tabs, {.name = name,
               .sprite = sprite,
               .position = {0, y, 0},
               .onClick = {ui::bind(screen, "TableItemListner", {name}), ui::bind(tabs, "Select", {name})}});
    if (auto* b = t.getComponent<ui::Button>()) {
        b->pressedSprite = sprite + "_selected";
        b->disabledSprite = "";
    }
    return t;
}

// A nail: its clipping panel holds the shape; the container inside it holds the paint, the pattern
// and the gems, all cut to the shape.
void nail(Object& nails, int k, const HandPlace& place, const Rect& area, const TexturePtr& blank,
          const TexturePtr& round, HandDecorationPanel& screen) {
    World& w = nails.world();
    Object& holder = ui::panel(nails, {.name = std::to_string(k),
                                       .position = {place.centre.x, place.centre.y, 0},
                                       .depth = 1,
                                       .clipSize = place.size,
                                       .clipTexture = round});
    holder.setLocalRotation(place.angle);

    Object& container = ui::texture(holder, {.name = "NailContainer", .size = place.size});
    auto* touch = container.addComponent<phys::TouchArea>();
    touch->upright = true;
    touch->size = {area.w, area.h};
    touch->center = area.center() - place.centre;
    Object& paint =
        ui::texture(container, {.name = "NailPaint", .texture = blank, .size = place.size, .depth = 1});
    // The tapped nail opens on the single-finger screen with its own paint.
    container.addComponent<ui::Button>()->onClick = {
        ui::bind(screen.object(), "NailListner", {std::to_string(k), Ref<Object>(&paint)})};
    Object& pattern = ui::texture(container, {.name = "NailPattern", .size = place.size, .depth = 2});
    Object& gems = w.create("GemParent", &container);
    w.create("GemContainer", &gems);
    // The polish's outline and highlight, over the paint, the pattern and the gems.
    Object& gloss = ui::texture(holder, {.name = "NailGloss", .size = place.size, .depth = 6});
    gloss.addComponent<NailGloss>()->clip = holder.getComponent<ui::Panel>();

    screen.nailContainer.emplace_back(container.getComponent<ui::TextureWidget>());
    screen.nailTexture.emplace_back(paint.getComponent<ui::TextureWidget>());
    screen.pattrenTexture.emplace_back(pattern.getComponent<ui::TextureWidget>());
    screen.gemParent.emplace_back(&gems);
}

// A finger: tapped, it wears the ring chosen last.
void finger(Object& fingers, int k, const HandPlace& place, const Rect& area, Object& screenObject,
            HandDecorationPanel& screen) {
    World& w = fingers.world();
    Object& f = w.create(std::to_string(k), &fingers);
    f.setLocalPosition({place.centre.x, place.centre.y, 0});
    f.setLocalRotation(place.angle);
    auto* touch = f.addComponent<phys::TouchArea>();
    touch->upright = true;
    touch->size = {area.w, area.h};
    touch->center = area.center() - place.centre;
    Object& slot = ui::texture(f, {.name = "RingSlot", .size = place.size, .depth = 2});
    addClickSpring(slot);
    auto* b = f.addComponent<ui::Button>();
    b->onClick = {ui::bind(slot, "ResetToBeginning"), ui::bind(slot, "PlayForward"),
                  ui::bind(screenObject, "FingerListner", {std::to_string(k)})};
    addClickSound(f);
    screen.fingerContainer.emplace_back(slot.getComponent<ui::TextureWidget>());
}

// Standing on the bottom edge of the free area so the wrist never floats, scaled down to fit it.
Object& bottomStage(Object& parent, ui::Insets margins, Vec2 box, float largest = 1) {
    Object& o = parent.world().create("Stage", &parent);
    auto* fit = o.addComponent<ui::ScreenFit>();
    fit->anchor = {0, -1};
    fit->margins = margins;
    fit->contain = box;
    fit->largest = largest;
    return o;
}

// The hand on its stage: the skin and the outfit, each finger (a ring place) and each nail, and
// the hints that point at them.
struct HandParts {
    Object* stage;
    Object* picture;
    Object* outfit;
    Object* hints;
    Object* tapFinger;
    Object* tapNail;
};

HandParts handStage(Object& content, Object& root, HandDecorationPanel& screen, const HandLayout& places) {
    World& w = content.world();
    Resources& res = w.resources();
    const TexturePtr blankNail = res.loadTexture(Pigmara::kBlankNail);
    const TexturePtr roundNail = res.loadTexture("NailShapes/NailShape1");
    Object& stage = bottomStage(content, kBesideTools, kHandBox, kHandGrowth);
    Object& hand = w.create("Hand", &stage);
    hand.setLocalPosition(kHandPosition);
    hand.setLocalScale({kHandScale, kHandScale, 1});
    Object& handPicture = ui::texture(
        hand, {.name = "HandPicture", .texture = res.loadTexture("SkinShades/1"), .size = places.picture});
    // The character's own sleeve and bracelet, worn over whichever skin shade she chooses.
    Object& outfit = ui::texture(hand, {.name = "Outfit", .size = places.picture});
    Object& fingers = w.create("Fingers", &hand);
    const HandTouchAreas areas = handTouchAreas(places, kTouchSide);
    for (std::size_t k = 0; k < 5; ++k)
        finger(fingers, int(k), places.rings[k], areas.fingers[k], root, screen);
    Object& nails = w.create("Nails", &hand);
    for (std::size_t k = 0; k < 5; ++k)
        nail(nails, int(k), places.nails[k], areas.nails[k], blankNail, roundNail, screen);

    Object& hints = ui::panel(hand, {.name = "Hints", .depth = 4});
    // A finger under each ring place, pointing up at it from below, so it never covers a ring; the
    // screen shows the one of a finger that has none yet.
    Object& tapFinger = w.create("TapFingerHint", &hints);
    for (std::size_t k = 0; k < 5; ++k) {
        const HandPlace& ring = places.rings[k];
        const Vec2 tip = Affine2::trs(ring.centre, ring.angle, {1, 1}).apply({0, -ring.size.y / 2});
        Object& f = hintFinger(tapFinger, std::to_string(k), {tip.x, tip.y, 0}, ring.angle);
        f.setActive(k == 2);
        screen.fingerHints.emplace_back(&f);
    }
    tapFinger.setActive(false);
    // Up the ring finger onto its nail's base, the hint's hand lying on the finger: on a wide screen
    // the hand reaches the top edge, where a finger coming from above would be cut off.
    const HandPlace& fourth = places.nails[3];
    Vec2 tip = Affine2::trs(fourth.centre, fourth.angle, {1, 1}).apply({0, -fourth.size.y * 0.08f});
    Object& tapNail = hintFinger(hints, "TapNailHint", {tip.x, tip.y, 0}, fourth.angle, kCueScale);
    tapNail.setActive(false);
    return {&stage, &handPicture, &outfit, &hints, &tapFinger, &tapNail};
}

// The left bar: the four tabs at the edge, and beside them the list of the tab chosen, with the
// cues that point at the first tab and at the first nail shape.
struct LeftBar {
    Object* bar;
    Object* grid;
    Object* tabCue;
    Object* shapeCue;
    Object* cues;
};

LeftBar leftBar(Object& content, Object& root, HandDecorationPanel& screen, const Catalogue& catalogue) {
    World& w = content.world();
    Object& left = pinnedGroup(content, "LeftBar", kLeftBarPin.anchor, kLeftBarPin.offset);
    Object& tabs = w.create("Tabs", &left);
    tabs.addComponent<CategoryTabs>();
    tab(tabs, root, 0, "tab_nailshapes", 330);
    tab(tabs, root, 1, "tab_skin", 110);
    tab(tabs, root, 2, "tab_rings", -110);
    tab(tabs, root, 3, "tab_backgrounds", -330);

    Object& grid = w.create("SubItemsGrid", &left);
    grid.setLocalPosition({230, 0, 0});
    ui::sprite(grid, {.name = "Strip",
                      .sprite = "panel_strip_v",
                      .position = {0, kListY, 0},
                      .size = {260, kListHeight + 20},
                      .depth = 1});
    const Category categories[] = {
        {"tab_nailshapes", "NailShapes", catalogue.nailShapes, {76, 150}},
        {"tab_skin", "SkinShades", catalogue.skinShades, {125, 150}},
        {"tab_rings", "Rings", catalogue.rings, {160, 96}},
        {"tab_backgrounds", "Backgrounds", catalogue.backgrounds, {160, 90}},
    };
    for (int k = 0; k < 4; ++k) {
        Object& list = itemList(grid, root, categories[k]);
        list.setActive(k == 0);
        screen.subScrollViews.emplace_back(&list);
    }
    grid.setActive(false);

    // Pinned as the bar is, beside the first tab; once a list is open it would cover that list's top
    // cells there, so it points at the list's first item from beside the strip instead, where the
    // nail shapes' own cue stands.
    const Vec3 firstItem{230 + kFirstItemCue.x, kListY + kFirstItemCue.y, 0};
    Object& cues = pinnedGroup(content, "TabCue", kLeftBarPin.anchor, kLeftBarPin.offset);
    cues.addComponent<ui::Panel>()->depth = 4;
    cues.getComponent<ui::ScreenFit>()->alternatives.push_back(
        {&grid, {}, {0, 0}, 1, kLeftBarPin.anchor, {kTabCue.x - firstItem.x, kTabCue.y - firstItem.y}});
    Object& tabCue = hintFinger(cues, "NailTabCue", kTabCue, 90, kCueScale);
    Object& shapeCue = hintFinger(*screen.subScrollViews[0], "FirstShapeCue", kFirstItemCue, 90, kCueScale);
    shapeCue.addComponent<ui::Panel>()->depth = 4;
    return {&left, &grid, &tabCue, &shapeCue, &cues};
}

// The right bar: reset the hand, take off the rings, take away the background.
Object& rightBar(Object& content, Object& root) {
    Object& right = pinnedGroup(content, "RightBar", {1, 0}, {130, 0});
    iconButton(right, {.name = "ResetButton",
                       .sprite = "button_reset",
                       .position = {0, 220, 0},
                       .size = 160,
                       .onClick = {ui::bind(root, "ResetHand")}});
    iconButton(right, {.name = "RemoveRingsButton",
                       .sprite = "button_remove_rings",
                       .position = {0, 40, 0},
                       .size = 160,
                       .onClick = {ui::bind(root, "RemoveRings")}});
    iconButton(right, {.name = "RemoveBackgroundButton",
                       .sprite = "button_remove_background",
                       .position = {0, -140, 0},
                       .size = 160,
                       .onClick = {ui::bind(root, "RemoveBackground")}});
    return right;
}

// The finish arrow in the bottom-right corner, clear of the bottom edge, where a small wrist rests.
Object& finishCorner(Object& content, Object& root) {
    Object& corner = pinnedGroup(content, "FinishCorner", {1, -1}, {130, 180});
    Object& next = iconButton(corner, {.name = "NextButton",
                                       .sprite = "button_next",
                                       .size = 190,
                                       .onClick = {ui::bind(root, "OnNextButtonClicked")}});
    addPulse(next);
    return corner;
}

// The photo view: the hand in a frame, the shine, and the ways on.
struct PhotoView {
    Object* panel;
    Object* buttons;
    Object* logos;
};

// The frame, centred in the free area between its buttons, with the hand's stage moved into it,
// the shine and the logo on its bottom edge.
Object& photoFrame(Object& photo, Object& handStage, Object*& logos) {
    // The framed hand is a picture now: its nails and fingers take no more taps.
    dimBackdrop(photo, 0);
    Object& photoStage = bottomStage(photo, kBesidePhoto, kFrameBox);
    auto* photoFit = photoStage.getComponent<ui::ScreenFit>();
    photoFit->anchor = {0, 0};
    photoFit->pivot = kFrameCentre;
    // The hand moves into the frame while the photo view shows.
    handStage.getComponent<ui::ScreenFit>()->alternatives.push_back(
        {&photo, kBesidePhoto, kFrameBox, 1, photoFit->anchor, photoFit->pivot});
    // The frame's window sits above its middle: it frames the fingers and the nails, and its wide
    // bottom edge covers the wrist and holds the logo.
    Object& frame = ui::sprite(photoStage, {.name = "PhotoFrame",
                                            .sprite = "photo_frame",
                                            .position = {kFrameCentre.x, kFrameCentre.y, 0},
                                            .size = {1210, 1100},
                                            .depth = 2});
    // Like the veil around it, the framed picture takes the taps that land on it, and nothing under
    // it reacts; its area also shows where the frame is to what checks that nothing covers it.
    frame.addComponent<phys::TouchArea>();
    buildShine(photoStage, {kHandPosition.x, 700, 0}, 9);
    logos = &ui::sprite(photoStage, {.name = "Logos",
                                     .sprite = "logo",
                                     .position = {kHandPosition.x, 72, 0},
                                     .size = {480, 170},
                                     .depth = 5});
    logos->setActive(false);
    return frame;
}

// Beside the frame: share and the camera on the left; the next girl, home and more games on the
// right; and the camera's flash over everything.
Object& photoButtons(Object& photo, Object& root, Object& logos) {
    World& w = photo.world();
    Object& buttons = w.create("FinalButtons", &photo);
    Object& share = pinnedGroup(buttons, "Left", {-1, 0}, {210, 0});
    Object& shareButton = iconButton(share, {.name = "ShareButton",
                                             .sprite = "button_share",
                                             .position = {0, 130, 0},
                                             .size = 220,
                                             .onClick = {ui::bind(root, "OnShareButtonClicked")}});
    addPulse(shareButton, 0.05f);
    Object& camera = iconButton(
        share, {.name = "CameraButton", .sprite = "button_camera", .position = {0, -150, 0}, .size = 170});
    Object& away = pinnedGroup(buttons, "Right", {1, 0}, {200, 0});
    Object& nextCharacter = iconButton(away, {.name = "NextCharacterButton",
                                              .sprite = "button_next_character",
                                              .position = {0, 230, 0},
                                              .size = 220,
                                              .onClick = {ui::bind(root, "NextCharacterClicked")}});
    addPulse(nextCharacter, 0.05f);
    iconButton(away, {.name = "HomeButton",
                      .sprite = "button_home",
                      .position = {0, -20, 0},
                      .onClick = {ui::bind(root, "OnClickHomeButton")}});
    iconButton(away, {.name = "MoreGamesButton",
                      .sprite = "button_moregames",
                      .position = {0, -250, 0},
                      .onClick = {ui::bind(root, "MorefunButtonClicked")}});

    Object& flash = ui::sprite(
        photo, {.name = "CameraFlash", .sprite = "camera_flash", .size = {1920, 1080}, .depth = 10});
    flash.addComponent<ui::ScreenFit>()->cover = {1920, 1080};  // the flash picture's size
    flash.setActive(false);
    // The picture just taken, on a white card like a printed photo, under the flash, on its way to
    // the camera.
    Object& snapshot = ui::texture(photo, {.name = "Snapshot", .depth = 9});
    ui::texture(snapshot, {.name = "Card",
                           .texture = textureFromImage(Image{1, 1, 4, {255, 255, 255, 255}}, "SnapshotCard"),
                           .depth = 8});
    snapshot.setActive(false);
    // On the photo view, not on the button it hides: the picture flies while the buttons are away.
    auto* snap = photo.addComponent<CaptureScreenShot>();
    snap->cameraFlashObject = &flash;
    snap->buttons = {&buttons};
    snap->logos = &logos;
    snap->snapshot = &snapshot;
    snap->snapshotTarget = &camera;
    photo.addComponent<SoundSource>()->setClip(loadClip(w, "Sounds/camera_click"));
    if (auto* b = camera.getComponent<ui::Button>()) b->onClick.push_back(ui::bind(photo, "CameraBtnClick"));
    return buttons;
}

PhotoView photoView(Object& root, Object& handStage) {
    Object& photo = ui::panel(root, {.name = "PhotoPanel", .depth = 6});
    Object* logos = nullptr;
    Object& frame = photoFrame(photo, handStage, logos);
    Object& buttons = photoButtons(photo, root, *logos);
    addPhotoReward(*frame.parent(), frame, buttons);
    photo.setActive(false);
    return {&photo, &buttons, logos};
}

// Held upright (a phone): the tabs in a row at the top with the open list across the screen under
// them, the hand in the middle, and its buttons and the finish arrow in a row at the bottom.
constexpr float kUprightTabs = 120;                 // the tabs' row, from the top edge
constexpr float kUprightList = kUprightTabs + 230;  // the list's middle, from the top edge
constexpr float kUprightButtons = 170;              // the bottom row, from the bottom edge
constexpr ui::Insets kUprightBands{.top = kUprightList + 125, .bottom = kUprightButtons + 60};
constexpr float kUprightListWidth = 1040;
constexpr float kUprightGrowth = 2;
// Upright the hand is as wide as the screen and no wider, its nails narrower than a fingertip:
// each is drawn larger about its middle, to a fingertip's width on a phone of 9:16 and longer,
// and the touch areas follow the larger nails.
constexpr float kUprightHand =
    kHandScale * std::min({kUprightGrowth, 1080 / kHandBox.x,
                           (1920 - kUprightBands.top - kUprightBands.bottom) / kHandBox.y});
constexpr float kUprightNailWidth = 142;

void turnList(Object& holder, bool upright) {
    holder.setLocalPosition({0, upright ? 0 : kListY, 0});
    Object* scroll = holder.findChild("Scroll");
    if (!scroll) return;
    auto* clip = scroll->getComponent<ui::Panel>();
    auto* sv = scroll->getComponent<ui::ScrollView>();
    if (auto* spring = scroll->getComponent<ui::SpringMotion>()) spring->setEnabled(false);
    if (sv) {
        const Vec3 at = scroll->localPosition();
        sv->moveBy({-at.x, -at.y});
        sv->axes = upright ? ui::ScrollAxes::Horizontal : ui::ScrollAxes::Vertical;
    }
    if (clip) clip->clipSize = upright ? Vec2{kUprightListWidth, kCellPitch + 20} : Vec2{250, kListHeight};
    if (scroll->childCount() == 0) return;
    Object& content = *scroll->child(0);
    auto* grid = content.getComponent<ui::Grid>();
    if (!grid) return;
    grid->arrangement = upright ? ui::Grid::Arrangement::Horizontal : ui::Grid::Arrangement::Vertical;
    grid->cellWidth = upright ? kCellPitch : 200;
    content.setLocalPosition(upright ? Vec3{-kUprightListWidth / 2 + kCellPitch / 2, 0, 0}
                                     : Vec3{0, kListHeight / 2 - kCellPitch / 2, 0});
    grid->reposition();
}

// Where something stands on a wide screen (as it was built) and upright.
struct Place {
    Ref<Object> object;
    Vec3 wide, upright;
};
// A fitted group's pin on a wide screen (as it was built) and upright.
struct Pinned {
    Ref<Object> object;
    Vec2 anchor, offset, uprightAnchor, uprightOffset;
};

// A touch area on a wide screen (as it was built) and upright, in its object's local space.
struct TurnedArea {
    Ref<phys::TouchArea> area;
    Vec2 size, center, uprightSize, uprightCenter;
};
// A nail's drawing: its scale upright (1 on a wide screen).
struct TurnedNail {
    Ref<Object> holder;
    float upright = 1;
};

struct Turned {
    Ref<Object> handStage, strip, tabCue, shapeCue;
    std::vector<Ref<Object>> lists;
    std::vector<Place> places;
    std::vector<Pinned> pins;
    std::vector<TurnedArea> areas;
    std::vector<TurnedNail> nails;
    UprightChanges photo;
    Vec2 cuePivot;  // where the bar's cue goes once a list is open, on a wide screen
    void place(Object& o, Vec3 upright) { places.push_back({&o, o.localPosition(), upright}); }
    void pin(Object& o, Vec2 anchor, Vec2 offset) {
        const auto* fit = o.getComponent<ui::ScreenFit>();
        pins.push_back({&o, fit->anchor, fit->offset, anchor, offset});
    }
};

void arrange(const Turned& t, bool upright) {
    if (Object* o = t.handStage.get()) {
        auto* fit = o->getComponent<ui::ScreenFit>();
        fit->margins = upright ? kUprightBands : kBesideTools;
        fit->largest = upright ? kUprightGrowth : kHandGrowth;
    }
    t.photo.arrange(upright);
    for (const TurnedNail& n : t.nails)
        if (Object* o = n.holder.get()) {
            const float s = upright ? n.upright : 1;
            o->setLocalScale({s, s, 1});
        }
    for (const TurnedArea& a : t.areas)
        if (phys::TouchArea* area = a.area.get()) {
            area->size = upright ? a.uprightSize : a.size;
            area->center = upright ? a.uprightCenter : a.center;
        }
    for (const Place& p : t.places)
        if (Object* o = p.object.get()) o->setLocalPosition(upright ? p.upright : p.wide);
    for (const Pinned& p : t.pins)
        if (Object* o = p.object.get()) {
            auto* fit = o->getComponent<ui::ScreenFit>();
            fit->anchor = upright ? p.uprightAnchor : p.anchor;
            fit->offset = upright ? p.uprightOffset : p.offset;
        }
    if (auto* strip = t.strip.get() ? t.strip->getComponent<ui::Sprite>() : nullptr) {
        strip->setSpriteName(upright ? "panel_strip" : "panel_strip_v");
        strip->size = upright ? Vec2{kUprightListWidth + 20, kCellPitch + 40} : Vec2{260, kListHeight + 20};
        strip->object().setLocalPosition({0, upright ? 0 : kListY, 0});
    }
    for (const Ref<Object>& l : t.lists)
        if (Object* o = l.get()) turnList(*o, upright);
    // Beside the bar the cues point left at the first tab and the first item; upright, up at them
    // from below, where the list opens under the tabs and the hand's top stands under the list.
    if (Object* o = t.tabCue.get()) {
        auto* fit = o->getComponent<ui::ScreenFit>();
        for (ui::ScreenFit::Alternative& a : fit->alternatives) {
            a.anchor = fit->anchor;
            // Once a list is open, under its first item, where the nail shapes' own cue stands.
            a.pivot = upright ? Vec2{10, kUprightList - kUprightTabs} : t.cuePivot;
        }
        if (Object* cue = o->childCount() > 0 ? o->child(0) : nullptr)
            aimHint(*cue, upright ? Vec3{-420, -85, 0} : kTabCue, upright ? 0 : 90);
    }
    if (Object* cue = t.shapeCue.get())
        aimHint(*cue,
                upright ? Vec3{-kUprightListWidth / 2 + kCellPitch / 2, -kCellSide / 2, 0} : kFirstItemCue,
                upright ? 0 : 90);
}

// The hand's nails drawn larger upright, and the touch areas of the nails and the fingers that
// follow them.
void turnHand(Turned& t, Object& hand, const HandLayout& places) {
    HandLayout larger = places;
    float scales[5];
    for (std::size_t k = 0; k < 5; ++k) {
        HandPlace& nail = larger.nails[k];
        scales[k] = nail.size.x > 0 ? std::max(1.0f, kUprightNailWidth / (nail.size.x * kUprightHand)) : 1;
        // Grown more towards the tip than down the finger, as a long nail grows.
        nail.centre =
            Affine2::trs(nail.centre, nail.angle, {1, 1}).apply({0, (scales[k] - 1) * nail.size.y / 5});
        nail.size = nail.size * scales[k];
    }
    const HandTouchAreas areas = handTouchAreas(larger, kTouchSide);
    Object* nails = hand.findChild("Nails");
    Object* fingers = hand.findChild("Fingers");
    for (int k = 0; k < 5; ++k) {
        const std::size_t n = std::size_t(k);
        Object* holder = nails && k < nails->childCount() ? nails->child(k) : nullptr;
        Object* container = holder ? holder->findChild("NailContainer") : nullptr;
        if (auto* area = container ? container->getComponent<phys::TouchArea>() : nullptr) {
            t.nails.push_back({holder, scales[n]});
            t.place(*holder, {larger.nails[n].centre.x, larger.nails[n].centre.y, 0});
            const Vec2 centre = larger.nails[n].centre;
            const float inside = 1 / scales[n];
            t.areas.push_back({area, area->size, area->center,
                               Vec2{areas.nails[n].w, areas.nails[n].h} * inside,
                               (areas.nails[n].center() - centre) * inside});
        }
        Object* finger = fingers && k < fingers->childCount() ? fingers->child(k) : nullptr;
        if (auto* area = finger ? finger->getComponent<phys::TouchArea>() : nullptr)
            t.areas.push_back({area,
                               area->size,
                               area->center,
                               {areas.fingers[n].w, areas.fingers[n].h},
                               areas.fingers[n].center() - places.rings[n].centre});
    }
}

// Held upright: the ways on in a row at the top, the frame as wide as the screen under them, and
// under it she stands on the bottom edge, a third of the screen tall, beside share and the camera.
constexpr ui::Insets kUprightPhotoBands{.top = 300, .bottom = 600};
constexpr float kUprightPhotoRow = 160;                       // the top row, from the top edge
constexpr Vec2 kUprightPhotoShare{-420, 300};                 // from the bottom right corner
constexpr float kUprightPhotoHeight = 1920;                   // the screen's height her size is given for
constexpr Vec2 kUprightFigure{448, kUprightPhotoHeight / 3};  // her whole picture, 700 x 1000
constexpr float kUprightStandInset = 300;
constexpr Vec3 kUprightFountain{kFrameCentre.x + 300, kFrameCentre.y - 1250, 0};  // in the frame's stage

void turnPhoto(UprightChanges& u, Object& photo, Object& handStage) {
    Object* buttons = photo.findChild("FinalButtons");
    Object* share = buttons ? buttons->findChild("Left") : nullptr;
    Object* away = buttons ? buttons->findChild("Right") : nullptr;
    if (share) {
        u.refit(*share, [](ui::ScreenFit& f) {
            f.anchor = {1, -1};
            f.offset = {0, 0};
        });
        if (Object* b = share->findChild("ShareButton"))
            u.place(*b, {kUprightPhotoShare.x, kUprightPhotoShare.y, 0});
        if (Object* b = share->findChild("CameraButton"))
            u.place(*b, {kUprightPhotoShare.x + 250, kUprightPhotoShare.y, 0});
    }
    if (away) {
        u.refit(*away, [](ui::ScreenFit& f) {
            f.anchor = {0, 1};
            f.offset = {0, kUprightPhotoRow};
        });
        const char* row[] = {"NextCharacterButton", "HomeButton", "MoreGamesButton"};
        for (int k = 0; k < 3; ++k)
            if (Object* b = away->findChild(row[k])) u.place(*b, {-300 + 300.0f * float(k), 0, 0});
    }
    for (Object* o : photo.children())
        if (o->getComponent<ui::ScreenFit>() && o->findChild("PhotoFrame"))
            u.refit(*o, [](ui::ScreenFit& f) { f.margins = kUprightPhotoBands; });
    // She grows with the screen's height, a third of it, and stands inside the frame's left edge.
    if (Object* room = photo.findChild("FigureRoom")) {
        u.refit(*room, [](ui::ScreenFit& f) {
            f.contain = {1, kUprightPhotoHeight};
            f.largest = 2;
        });
        if (Object* figure = room->findChild("CheeringFigure")) u.resize(*figure, kUprightFigure);
    }
    if (Object* reward = photo.findDescendant("Reward")) {
        // The fountain beside the frame goes up from the bottom band, beside her.
        for (Object* piece : reward->children())
            if (auto* e = piece->getComponent<fx::Emitter>();
                e && piece->name().starts_with("BandConfetti")) {
                u.place(*piece, kUprightFountain);
                // Low enough to stay in the band, clear of the framed hand.
                u.also([e = Ref<fx::Emitter>(e), wide = e->speed](bool upright) {
                    if (fx::Emitter* p = e.get()) p->speed = upright ? Vec2{450, 700} : wide;
                });
            }
    }
    if (Object* reward = photo.findDescendant("Reward"))
        if (auto* r = reward->getComponent<PhotoReward>())
            u.also([r = Ref<PhotoReward>(r), wide = r->standInset](bool upright) {
                if (PhotoReward* p = r.get()) p->standInset = upright ? kUprightStandInset : wide;
            });
    // The hand moves into the frame wherever the frame stands.
    if (auto* fit = handStage.getComponent<ui::ScreenFit>())
        u.also([fit = Ref<ui::ScreenFit>(fit), photo = Ref<Object>(&photo)](bool upright) {
            if (ui::ScreenFit* f = fit.get())
                for (ui::ScreenFit::Alternative& a : f->alternatives)
                    if (a.whileActive.get() == photo.get())
                        a.margins = upright ? kUprightPhotoBands : kBesidePhoto;
        });
}

// Each nail's gems are the enlarged nail's, scaled to that nail's width.
void scaleNailGems(HandDecorationPanel& screen, const IsolatedFingerPanel& finger) {
    const float enlargedWidth = finger.pattren ? finger.pattren->size.x : 0;
    for (std::size_t k = 0; k < 5 && k < screen.gemParent.size(); ++k) {
        const ui::TextureWidget* nailWidget = screen.nailContainer[k].get();
        const float s = enlargedWidth > 0 && nailWidget ? nailWidget->size.x / enlargedWidth : 1;
        screen.gemParent[k]->setLocalScale({s, s, 1});
    }
}

}  // namespace

BasePanel& buildHandDecorationPanel(World& w) {
    Object& root = screenRoot(w, "HandDecorationPanel", 0);
    auto* screen = root.addComponent<HandDecorationPanel>();
    screen->state = GameState::HandDecorationPanel;
    screen->isPopup = false;
    Resources& res = w.resources();
    const HandLayout places = loadHandLayout(res);

    // A panel, so that the hand can fade back in when a nail comes back to it.
    Object& content = ui::panel(root, {.name = "CompletePanelThings"});
    Object& background = coverTexture(content, res.loadTexture(HandDecorationPanel::kPlainBackground));
    const HandParts hand = handStage(content, root, *screen, places);
    const Catalogue catalogue = screenCatalogue(w);
    const LeftBar left = leftBar(content, root, *screen, catalogue);
    Object& right = rightBar(content, root);
    Object& corner = finishCorner(content, root);
    Object& settings = addSettingMenu(root);
    const PhotoView photo = photoView(root, *hand.stage);

    // Switched off until a nail is opened.
    IsolatedFingerPanel& finger = buildNailArtScreen(root, *screen, content, corner, catalogue);
    scaleNailGems(*screen, finger);

    screen->handTxt = hand.picture;
    screen->outfitTxt = hand.outfit;
    screen->screenTextures = {background.getComponent<ui::TextureWidget>(),
                              hand.picture->getComponent<ui::TextureWidget>()};
    screen->guid = hand.tapFinger;
    screen->nailsGuid = hand.tapNail;
    screen->completePanelThings = &content;
    screen->itemsToTurnOff = {left.bar, left.cues, &right, hand.hints, &settings};
    screen->photoPanel = photo.panel;
    screen->nextBtn = &corner;
    screen->visualCue1 = left.tabCue;
    screen->visualCue2 = left.shapeCue;
    screen->subItemsGrid = left.grid;
    screen->finalButtons = photo.buttons;
    screen->logos = photo.logos;
    if (Object* removeRings = right.findChild("RemoveRingsButton"))
        screen->removeRingsButton = removeRings->getComponent<ui::Button>();

    Turned turned;
    turned.handStage = hand.stage;
    if (Object* h = hand.stage->findChild("Hand")) turnHand(turned, *h, places);
    turnPhoto(turned.photo, *photo.panel, *hand.stage);
    turned.strip = left.grid->findChild("Strip");
    turned.tabCue = left.tabCue->parent();
    turned.shapeCue = left.shapeCue;
    for (const Ref<Object>& l : screen->subScrollViews) turned.lists.push_back(l);
    if (Object* tabs = left.bar->findChild("Tabs"))
        for (int k = 0; k < tabs->childCount(); ++k)
            turned.place(*tabs->child(k), {-420 + 180.0f * float(k), 0, 0});
    turned.place(*left.grid, {0, kUprightTabs - kUprightList, 0});
    for (int k = 0; k < right.childCount(); ++k)
        turned.place(*right.child(k), {-400 + 180.0f * float(k), 0, 0});
    turned.pin(*left.bar, {0, 1}, {0, kUprightTabs});
    turned.pin(*turned.tabCue, {0, 1}, {0, kUprightTabs});
    turned.pin(right, {0, -1}, {0, kUprightButtons});
    turned.pin(corner, {1, -1}, {150, kUprightButtons});
    const auto& cueFit = *turned.tabCue->getComponent<ui::ScreenFit>();
    if (!cueFit.alternatives.empty()) turned.cuePivot = cueFit.alternatives[0].pivot;
    root.addComponent<ui::UprightLayout>()->arrange = [turned](bool upright) { arrange(turned, upright); };
    return *screen;
}

}  // namespace varnique
