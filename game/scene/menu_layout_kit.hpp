#pragma once

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"

// The pieces the menu layouts share: icon buttons that click and bounce, dim backdrops, dialog
// text and the screen's fitting.
namespace varnique::menu_layout {

inline constexpr eng::Color kInk{0.36f, 0.16f, 0.34f, 1};
inline constexpr float kDialogText = 46;

struct IconButtonDef {
    std::string name;
    std::string sprite;
    eng::Vec3 position{0, 0, 0};
    float size = 170;
    int depth = 5;
    std::vector<eng::ui::Binding> onClick{};
    // Off for the buttons whose handler plays the click itself.
    bool clickSound = true;
};

// A button whose icon (the child "Icon") shows the pressed look while held and springs back
// when released, with the button click sound on press.
eng::Object& iconButton(eng::Object& parent, const IconButtonDef& d);
// The icon's spring-back after a click, for touch targets that are pictures themselves (stars).
void addClickSpring(eng::Object& target);
// The click sound of the sound manager on press, when the scene has one.
void addClickSound(eng::Object& button);
// A slow pulse that invites a press, resting between rounds.
void addPulse(eng::Object& o, float amount = 0.07f);
// A looping hint moves in the beats of the engine's rounds (3 s, and what it needs to end its cycle)
// and stands still through their rests (6 s); a touch starts a round at once. Alive, and a screen
// left alone draws nothing most of the time.
void restBetweenRounds(eng::ui::TweenBase& t);

// A screen's root: a panel at `depth` with the screen component added by the caller.
eng::Object& screenRoot(eng::World& w, const std::string& name, int depth);
// A background picture that covers the screen: a sprite by name, or a texture (a resource
// picture such as "Backgrounds/Background1").
eng::Object& coverPicture(eng::Object& parent, const std::string& sprite);
eng::Object& coverTexture(eng::Object& parent, eng::TexturePtr texture, int depth = -10,
                          const std::string& name = "Background");
// A dark veil over everything below that takes every touch, so only the popup reacts.
eng::Object& dimBackdrop(eng::Object& parent, float alpha = 0.55f);
// A group kept at the screen's centre, shrunk when a box of `size` would not fit on screen.
eng::Object& fittedGroup(eng::Object& parent, const std::string& name, eng::Vec2 size);
// A group pinned to a corner or edge of the screen (anchor -1..1 per axis, offset inwards).
eng::Object& pinnedGroup(eng::Object& parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 offset);
// The check mark of a dialog, hidden until shown; it pops in each time it is switched on.
eng::Object& confirmationTick(eng::Object& parent, eng::Vec3 position);
// The reset question of a popup: a board with the pulsing reset icon, the question, and yes
// and no buttons bound to the popup's OnYesButtonClicked and OnNoButtonClicked.
eng::Object& resetQuestion(eng::Object& popupRoot, const std::string& question);
// A paragraph for parents.
eng::Object& dialogText(eng::Object& parent, const std::string& name, const std::string& text,
                        eng::Vec3 position, int wrapWidth, float fontSize = kDialogText, bool bold = false);

}  // namespace varnique::menu_layout
