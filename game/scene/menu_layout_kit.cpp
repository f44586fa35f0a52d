/*
 * Assembles the pieces that menu screens share from engine objects and components. The builders
 * create an object under the parent they are given, configure it and return it, so that a caller
 * can add to it or move it. Larger pieces are made of smaller ones: resetQuestion places a board,
 * text and two icon buttons in a fitted group, and iconButton adds the click spring and sound.
 * Handlers are bound by method name, so renaming a method means changing its string too.
 */
#include "game/scene/menu_layout_kit.hpp"

#include "engine/physics/touch_area.hpp"
#include "engine/ui/screen_fit.hpp"

namespace varnique::menu_layout {

using namespace eng;

namespace {

// Made on the first call and shared from then on. It is white so that the widget's own colour
// decides what is seen.
TexturePtr whitePixel() {
    static TexturePtr white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "white");
    return white;
}

}  // namespace

// The target needs its ui::Button before this is called; without one, or without a sound manager
// in the scene, nothing is added. The sound hangs on onPress, so it comes as the finger goes down
// and not with the click.
void addClickSound(Object& button) {
    auto* b = button.getComponent<ui::Button>();
    Object* sound = button.world().findByPath("SoundManager");
    if (b && sound) b->onPress.push_back(ui::bind(*sound, "PlayButtonClickSound"));
}

void addClickSpring(Object& target) {
    auto* spring = target.addComponent<ui::TweenScale>();
    spring->from = {0.8f, 0.8f, 1};
    spring->to = {1, 1, 1};
    spring->duration = 0.35f;
    spring->curve = ui::Ease::Overshoot;
    // Off until a click starts it, so the icon doesn't bounce when its screen appears.
    spring->setEnabled(false);
}

// The amount is a share of the size: 0.05 takes a 220 unit icon to 231 and back. Depth keeps its
// scale of 1.
void addPulse(Object& o, float amount) {
    auto* pulse = o.addComponent<ui::TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1 + amount, 1 + amount, 1};
    pulse->duration = 0.8f;
    pulse->curve = ui::Ease::InOut;
    pulse->style = ui::TweenStyle::PingPong;
    restBetweenRounds(*pulse);
}

void restBetweenRounds(ui::TweenBase& t) {
    t.restsBetweenRounds = true;
    // An invitation that only breathes or bobs: a step of it a fifteenth of a second is too small
    // to see, and every invitation of a screen steps on the same frames.
    t.updatesPerSecond = 15;
}

// Two objects share the work: the outer one holds the touch area and the button, the "Icon" child
// the picture and the spring. The area therefore keeps its size while the icon bounces.
Object& iconButton(Object& parent, const IconButtonDef& d) {
    World& w = parent.world();
    Object& o = w.create(d.name, &parent);
    o.setLocalPosition(d.position);
    auto* area = o.addComponent<phys::TouchArea>();
    area->size = {d.size, d.size};

    Object& icon = w.create("Icon", &o);
    auto* picture = icon.addComponent<ui::Sprite>();
    picture->setSpriteName(d.sprite);
    picture->size = {d.size, d.size};
    picture->depth = d.depth;
    addClickSpring(icon);

    auto* b = o.addComponent<ui::Button>();
    b->sprite = picture;
    b->normalSprite = d.sprite;
    // The looks follow from the sprite's name: "button_play" leads to "button_play_pressed" and
    // "button_play_disabled". A caller whose pictures are named otherwise replaces these fields
    // afterwards.
    b->pressedSprite = d.sprite + "_pressed";
    b->disabledSprite = d.sprite + "_disabled";
    // The rewind stands before the play, so that each click springs from 0.8 again and not from
    // where the last one ended. The caller's bindings are appended behind these two.
    b->onClick = {ui::bind(icon, "ResetToBeginning"), ui::bind(icon, "PlayForward")};
    b->onClick.insert(b->onClick.end(), d.onClick.begin(), d.onClick.end());
    // Comes after the button component is added, because addClickSound fetches it from the object.
    if (d.clickSound) addClickSound(o);
    b->updateLook();
    return o;
}

Object& screenRoot(World& w, const std::string& name, int depth) {
    Object& root = w.createTemplate(name);
    root.addComponent<ui::Panel>()->depth = depth;
    return root;
}

Object& coverPicture(Object& parent, const std::string& sprite) {
    Object& o =
        ui::sprite(parent, {.name = "Background", .sprite = sprite, .size = {1920, 1080}, .depth = -10});
    // The same numbers as the sprite's size: the fit scales this box to cover the screen, so the
    // two have to change together.
    o.addComponent<ui::ScreenFit>()->cover = {1920, 1080};
    return o;
}

Object& coverTexture(Object& parent, TexturePtr texture, int depth, const std::string& name) {
    Object& o = ui::texture(
        parent, {.name = name, .texture = std::move(texture), .size = {1920, 1080}, .depth = depth});
    o.addComponent<ui::ScreenFit>()->cover = {1920, 1080};
    return o;
}

// At the default alpha of 0.55 the tint makes up 55 percent of what is seen and the screen behind
// it 45 percent.
Object& dimBackdrop(Object& parent, float alpha) {
    Object& o = ui::texture(parent, {.name = "Backdrop",
                                     .texture = whitePixel(),
                                     .size = {1920, 1080},
                                     .depth = -10,
                                     .color = {0.18f, 0.06f, 0.2f, alpha}});
    o.addComponent<ui::ScreenFit>()->cover = {1920, 1080};
    o.addComponent<phys::TouchArea>();
    return o;
}

Object& fittedGroup(Object& parent, const std::string& name, Vec2 size) {
    Object& o = parent.world().create(name, &parent);
    o.addComponent<ui::ScreenFit>()->contain = size;
    return o;
}

// Offsets are positive at every corner, since they point inwards: anchor {1, 1} with {140, 150}
// stands 140 left of the right edge and 150 below the top. Children are placed relative to that
// point.
Object& pinnedGroup(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset) {
    Object& o = parent.world().create(name, &parent);
    auto* fit = o.addComponent<ui::ScreenFit>();
    fit->anchor = anchor;
    fit->offset = offset;
    return o;
}

Object& confirmationTick(Object& parent, Vec3 position) {
    Object& tick = ui::sprite(parent, {.name = "Tick",
                                       .sprite = "tick",
                                       .position = position,
                                       .size = {200, 200},
                                       .rotation = -12,
                                       .depth = 6});
    auto* pop = tick.addComponent<ui::TweenScale>();
    pop->from = {0.3f, 0.3f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.35f;
    pop->curve = ui::Ease::Overshoot;
    // The tween stays enabled, unlike the click spring, so switching the tick on is enough to make
    // it pop.
    tick.setActive(false);
    return tick;
}

Object& dialogText(Object& parent, const std::string& name, const std::string& text, Vec3 position,
                   int wrapWidth, float fontSize, bool bold) {
    Object& o = ui::label(parent, {.name = name,
                                   .text = text,
                                   .position = position,
                                   .fontSize = fontSize,
                                   .color = kInk,
                                   .depth = 3,
                                   .wrapWidth = wrapWidth});
    if (bold)
        if (auto* l = o.getComponent<ui::Label>()) l->bold = true;
    return o;
}

Object& resetQuestion(Object& popupRoot, const std::string& question) {
    // The box is 100 units larger each way than the 1300 x 800 board, which keeps a margin of 50
    // on every side when the group is shrunk to fit.
    Object& fit = fittedGroup(popupRoot, "Dialog", {1400, 900});
    ui::sprite(fit, {.name = "Board", .sprite = "dialog_panel", .size = {1300, 800}});
    Object& icon = ui::sprite(fit, {.name = "ResetIcon",
                                    .sprite = "button_reset",
                                    .position = {0, 150, 0},
                                    .size = {220, 220},
                                    .depth = 4});
    addPulse(icon, 0.05f);
    dialogText(fit, "Question", question, {0, -20, 0}, 1100, 56, true);
    // Both answers are bound to the popup's root and not to this group, so the component with the
    // handlers must sit on the root. At 180 wide and 220 from the middle, the two buttons leave a
    // gap of 260 between them.
    iconButton(fit, {.name = "YesButton",
                     .sprite = "button_yes",
                     .position = {-220, -210, 0},
                     .size = 180,
                     .onClick = {ui::bind(popupRoot, "OnYesButtonClicked")},
                     .clickSound = false});
    iconButton(fit, {.name = "NoButton",
                     .sprite = "button_no",
                     .position = {220, -210, 0},
                     .size = 180,
                     .onClick = {ui::bind(popupRoot, "OnNoButtonClicked")},
                     .clickSound = false});
    return fit;
}

}  // namespace varnique::menu_layout
