#include <array>
#include <string>

#include "engine/core/resources.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/screen_fit.hpp"
#include "game/core/hint.hpp"
#include "game/fx/cheer_on_show.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/handwash/apply_washing_material.hpp"
#include "game/screens/handwash/character_layer.hpp"
#include "game/screens/handwash/cream_coat.hpp"
#include "game/screens/handwash/hand_wash_panel.hpp"
#include "game/screens/handwash/on_shower_pressed.hpp"
#include "game/screens/handwash/stay_on_screen.hpp"
#include "game/screens/handwash/table_button_look.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

struct Tool {
    const char* name;     // the picture "HandWash/<name>" on screen, "HandWash/table_<name>" on the table
    const char* toolTag;  // the tag of the tool on the screen
    const char* sound;    // its washing loop while held
    Color ring;           // its progress ring's colour
};

constexpr std::array<Tool, 4> kTools{{
    {"soap", "SoapOnScreen", "PlaySoapSound", {1.0f, 0.55f, 0.75f, 1}},
    {"shower", "ShowerOnScreen", "PlayShowerSound", {0.35f, 0.75f, 0.95f, 1}},
    {"towel", "TowelOnScreen", "PlayTowelSound", {0.45f, 0.85f, 0.55f, 1}},
    {"cream", "CreamOnScreen", "PlayCreamSound", {0.7f, 0.55f, 0.95f, 1}},
}};

// High enough that the table's slots, grown and bobbing, stay below the hand.
constexpr Vec3 kHandAt{0, 150, 0};
constexpr float kHandScale = 0.8f;
// Low, yet a taken tool's grown slot stays clear of the bottom edge and of the hand above it.
constexpr Vec3 kTableAt{0, -385, 0};
constexpr float kSlotStep = 265;
constexpr float kSlotY = 12;
// Where a tool waits on the screen once taken from the table: beside the hand, within reach.
constexpr Vec3 kToolAt{650, 120, 0};
constexpr float kRingScale = 1.7f;
// Held upright: the hand large in the middle, the table under it and a tool taken waiting over
// the fingertips, the stage as wide as the table; the finish arrow comes at the top left corner,
// the bottom one being the table's.
constexpr Vec2 kUprightStage{1130, 1700};
constexpr Vec3 kUprightHandAt{0, 150, 0};
constexpr float kUprightHandScale = 1.25f;
constexpr Vec3 kUprightTableAt{0, -720, 0};
constexpr Vec3 kUprightToolAt{0, 820, 0};

TexturePtr picture(World& w, const std::string& name) {
    return w.resources().loadTexture("HandWash/" + name);
}

Object& texturePicture(Object& parent, const std::string& name, const TexturePtr& t, Vec3 at, Vec2 size,
                       int depth) {
    return ui::texture(parent, {.name = name, .texture = t, .position = at, .size = size, .depth = depth});
}

// One of the hand's layers: a picture per character (from `folder`, when given), with the area the
// tools rub against.
Object& handLayer(Object& hand, const char* name, const char* folder, const char* tag, float alpha,
                  int depth) {
    Object& o = texturePicture(hand, name, nullptr, {}, {900, 1080}, depth);
    o.setTag(tag);
    if (folder) o.addComponent<CharacterLayer>()->folder = folder;
    o.getComponent<ui::TextureWidget>()->alpha = alpha;
    // The hand itself, not the empty corners of its picture.
    auto* area = o.addComponent<phys::TouchArea>();
    area->size = {640, 900};
    area->center = {0, -30};
    return o;
}

// The cream layer keeps the count of the washing; its coat, a child, shows the cream.
void creamLayer(Object& layer) {
    Object& coat = texturePicture(layer, "Coat", nullptr, {}, {900, 1080}, 5);
    coat.addComponent<CharacterLayer>()->folder = "HandWash/Cream";
    coat.getComponent<ui::TextureWidget>()->alpha = 0;
    coat.addComponent<CreamCoat>();
}

Object& burst(Object& parent, const std::string& name, Vec3 at, const char* texture, int count, float speed,
              Color colour) {
    Object& o = parent.world().create(name, &parent);
    o.setLocalPosition(at);
    auto* e = o.addComponent<fx::Emitter>();
    e->textureName = texture;
    e->rate = 0;
    e->burst = count;
    e->lifetime = 1.2f;
    e->speed = {speed * 0.4f, speed};
    e->gravity = {0, -500};
    e->startSize = 54;
    e->endSize = 14;
    e->startColor = colour;
    e->endColor = {colour.r, colour.g, colour.b, 0};
    e->spin = 240;
    e->depth = 32;
    std::uint32_t seed = 11;  // from the name: the same pieces on every build, no two bursts alike
    for (char c : name) seed = seed * 31u + std::uint32_t(static_cast<unsigned char>(c));
    e->seed = seed;
    return o;
}

// A step done: a green tick pops onto its slot in a burst of sparkles, with a happy ding; the last
// one cheers the whole clean hand, confetti over it.
Object& doneMark(Object& slot, bool last, Vec3 slotAt) {
    World& w = slot.world();
    Object& mark = w.create("Done", &slot);
    mark.setLocalPosition({70, 70, 0});
    // The tick pops in on its own, so the bursts beside it start from where they stand.
    Object& tick =
        ui::sprite(mark, {.name = "Tick", .sprite = "button_yes", .size = {100, 100}, .depth = 12});
    tick.setLocalScale({0, 0, 1});
    auto* pop = tick.addComponent<ui::TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->curve = ui::Ease::Overshoot;
    burst(mark, "Sparkles", {}, "UI/shine_particle", 26, 520, {1, 1, 0.85f, 1});
    if (last) {
        const Vec3 hand{kHandAt.x - kTableAt.x - slotAt.x - 70, kHandAt.y - kTableAt.y - slotAt.y - 70, 0};
        const Color colours[] = {
            {1, 0.45f, 0.7f, 1}, {1, 0.85f, 0.3f, 1}, {0.45f, 0.85f, 0.65f, 1}, {0.45f, 0.7f, 1, 1}};
        for (int k = 0; k < 4; ++k)
            burst(mark, "Confetti" + std::to_string(k), {hand.x + float(k - 2) * 120 + 60, hand.y + 200, 0},
                  "UI/confetti", 16, 900, colours[k]);
    }
    mark.addComponent<SoundSource>()->setClip(loadClip(w, last ? "Sounds/wash_done" : "Sounds/step_done"));
    mark.addComponent<CheerOnShow>();
    mark.setActive(false);
    return mark;
}

// A slot of the table: its picture, the faint track of its ring, its button, and the ring that
// appears (its fourth child, faded in) once the tool is taken and empties as the tool works.
Object& tableSlot(Object& table, HandWashPanel& screen, int i) {
    World& w = table.world();
    const Tool& tool = kTools[std::size_t(i)];
    const Vec3 at{(float(i) - 1.5f) * kSlotStep, kSlotY, 0};
    Object& slot = w.create(std::to_string(i), &table);
    slot.setLocalPosition(at);

    auto* grow = slot.addComponent<ui::TweenScale>();
    grow->from = {1, 1, 1};
    grow->to = {1.15f, 1.15f, 1};
    grow->duration = 0.3f;
    grow->curve = ui::Ease::Overshoot;
    grow->setEnabled(false);
    // The bob of the slot whose turn it is: the first one moves from the start.
    auto* bob = slot.addComponent<ui::TweenPosition>();
    bob->from = at;
    bob->to = {at.x, at.y + 26, 0};
    bob->duration = 0.45f;
    bob->curve = ui::Ease::InOut;
    bob->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*bob);
    bob->setEnabled(i == 0);

    texturePicture(slot, "SlotPicture", picture(w, "slot"), {}, {200, 200}, 7);
    Object& track = texturePicture(slot, "RingBack", picture(w, "progress_ring_back"), {}, {160, 160}, 8);
    track.setLocalScale({kRingScale, kRingScale, 1});

    const std::string look = std::string("table_") + tool.name;
    Object& button = texturePicture(slot, tool.name, picture(w, look), {}, {180, 180}, 10);
    button.addComponent<phys::TouchArea>();
    auto* b = button.addComponent<ui::Button>();
    b->onClick = {ui::bind(screen.object(), "TableItemListner", {Ref<Object>(&slot), Ref<Object>(&button)})};
    addClickSound(button);
    auto* looks = button.addComponent<TableButtonLook>();
    looks->normal = picture(w, look);
    looks->pressed = picture(w, look + "_pressed");
    looks->disabled = picture(w, look + "_disabled");
    addPulse(button, 0.06f);

    Object& ring = texturePicture(slot, "Ring", picture(w, "progress_ring"), {}, {160, 160}, 9);
    ring.setLocalScale({kRingScale, kRingScale, 1});
    auto* fill = ring.getComponent<ui::TextureWidget>();
    fill->fill = ui::FillMethod::Radial;
    fill->color = tool.ring;
    fill->alpha = 0;
    auto* appear = ring.addComponent<ui::TweenAlpha>();
    appear->from = 0;
    appear->to = 1;
    appear->duration = 0.4f;
    appear->setEnabled(false);

    screen.tableItems.emplace_back(&button);
    screen.doneMarks.emplace_back(&doneMark(slot, i + 1 == int(kTools.size()), at));
    return ring;
}

// A tool on the screen, hidden until its button is tapped: it follows the finger that holds it,
// and a finger that goes with it, wherever she left it, shows the way to the hand.
Object& screenTool(Object& stage, HandWashPanel& screen, int i) {
    World& w = stage.world();
    const Tool& tool = kTools[std::size_t(i)];
    Object& group = w.create(std::string(tool.name) + "OnScreen", &stage);
    group.setLocalPosition(kToolAt);

    Object& o = texturePicture(group, tool.name, picture(w, tool.name), {}, {300, 300}, 30);
    Object& hint = ui::sprite(o, {.name = "Hint",
                                  .sprite = "hint_finger",
                                  .position = {20, -190, 0},
                                  .size = {150, 177},
                                  .rotation = 35,
                                  .depth = 29});
    auto* way = hint.addComponent<ui::TweenPosition>();
    way->from = {20, -190, 0};
    way->to = {-230, -120, 0};
    way->duration = 1.1f;
    way->curve = ui::Ease::InOut;
    way->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*way);
    // Out of the way while the tool is held, back when it is let go.
    auto* fade = hint.addComponent<ui::TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.25f;
    fade->setEnabled(false);
    hint.addComponent<Hint>();

    o.setTag(tool.toolTag);
    auto* area = o.addComponent<phys::TouchArea>();
    area->size = {220, 220};
    area->reportOverlaps = true;
    o.addComponent<ui::DragFollow>();
    o.addComponent<StayOnScreen>();
    o.addComponent<ApplyWashingMAterial>();
    auto* b = o.addComponent<ui::Button>();
    b->pressScale = 1.1f;  // lifted while held
    b->onPress = {ui::bind(o, tool.sound), ui::bind(hint, "PlayForward")};
    b->onRelease = {ui::bind(o, "StopSound"), ui::bind(hint, "PlayReverse")};

    group.setActive(false);
    screen.screenItems.emplace_back(&group);
    return o;
}

void showerSpray(Object& shower) {
    World& w = shower.world();
    Object& water = w.create("Water", &shower);
    water.setLocalPosition({-95, 35, 0});
    auto* e = water.addComponent<fx::Emitter>();
    e->textureName = "HandWash/water_particle";
    e->rate = 70;
    e->lifetime = 0.8f;
    e->speed = {250, 420};
    e->direction = 245;
    e->spread = 30;
    e->gravity = {0, -900};
    e->startSize = 34;
    e->endSize = 26;
    e->startColor = {1, 1, 1, 1};
    e->endColor = {1, 1, 1, 0.3f};
    e->depth = 31;
    shower.addComponent<OnShowerPressed>()->showerParticles = e;
}

}  // namespace

BasePanel& buildHandWashPanel(World& w) {
    Object& root = screenRoot(w, "HandWashPanel", 0);
    auto* screen = root.addComponent<HandWashPanel>();
    screen->state = GameState::HandWashPanel;
    screen->isPopup = false;

    Object& background = texturePicture(root, "Background", picture(w, "background"), {}, {1920, 1080}, -10);
    background.addComponent<ui::ScreenFit>()->cover = {1920, 1080};

    Object& stage = fittedGroup(root, "Stage", {1680, 1080});

    Object& hand = w.create("Hand", &stage);
    hand.setLocalPosition(kHandAt);
    hand.setLocalScale({kHandScale, kHandScale, 1});
    Object& handPicture = texturePicture(hand, "HandPicture", nullptr, {}, {900, 1080}, 1);
    screen->handTxt = &handPicture;
    Object& dirt = handLayer(hand, "Dirt", "HandWash/Dirt", "Dirt", 1, 2);
    Object& foam = handLayer(hand, "Foam", "HandWash/Foam", "Soap", 0, 3);
    Object& drops = handLayer(hand, "WaterDrops", "HandWash/WaterDrops", "WaterDrops", 0, 4);
    creamLayer(handLayer(hand, "Cream", nullptr, "Cream", 0, 5));

    Object& table = texturePicture(stage, "Table", picture(w, "table"), kTableAt, {1120, 260}, 6);
    std::vector<Ref<Object>> rings;
    rings.reserve(kTools.size());
    for (int i = 0; i < int(kTools.size()); ++i) rings.emplace_back(&tableSlot(table, *screen, i));

    Object& bottomRight = pinnedGroup(root, "BottomRight", {1, -1}, {150, 150});
    Object& next = iconButton(bottomRight, {.name = "NextButton",
                                            .sprite = "button_next",
                                            .depth = 12,
                                            .onClick = {ui::bind(root, "NextButton")},
                                            .clickSound = false});
    addPulse(next);
    auto* pulse = next.getComponent<ui::TweenScale>();
    pulse->setEnabled(false);
    next.setActive(false);
    screen->nextButton = &next;

    for (int i = 0; i < int(kTools.size()); ++i) {
        Object& tool = screenTool(stage, *screen, i);
        auto* wash = tool.getComponent<ApplyWashingMAterial>();
        wash->greyCircles = rings;
        wash->soaptexture = foam.getComponent<ui::TextureWidget>();
        wash->waterDropsTexture = drops.getComponent<ui::TextureWidget>();
        wash->dirtTexture = dirt.getComponent<ui::TextureWidget>();
        if (i == 1) showerSpray(tool);
        if (i == 3) wash->nextButtonScale = pulse;
    }

    Object& shine = buildShine(stage, kHandAt, 40).object();

    UprightChanges upright;
    upright.refit(stage, [](ui::ScreenFit& f) { f.contain = kUprightStage; });
    upright.place(hand, kUprightHandAt);
    upright.scale(hand, kUprightHandScale);
    upright.place(table, kUprightTableAt);
    upright.place(shine, kUprightHandAt);
    upright.refit(bottomRight, [](ui::ScreenFit& f) { f.anchor = {-1, 1}; });
    for (const Ref<Object>& tool : screen->screenItems)
        if (Object* group = tool.get()) {
            upright.place(*group, kUprightToolAt);
            // The way from the tool runs down onto the fingers.
            if (Object* hint = group->findDescendant("Hint"))
                upright.bob(*hint, {20, -190, 0}, {-40, -420, 0});
        }
    // The last tick's confetti over the hand, wherever the hand stands.
    if (!screen->doneMarks.empty())
        if (Object* mark = screen->doneMarks.back().get())
            for (Object* piece : mark->children())
                if (piece->name().starts_with("Confetti")) {
                    const Vec3 at = piece->localPosition();
                    upright.place(*piece, at + (kUprightHandAt - kHandAt) - (kUprightTableAt - kTableAt));
                }
    upright.install(root);

    addSettingMenu(root);
    return *screen;
}

}  // namespace varnique
