/*
 * Turns a press on the touch area into a world point and sends it to the screen object; releases
 * are ignored.
 */
#include "game/screens/nailart/nail_touch.hpp"

#include "engine/core/check.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/touch_dispatch.hpp"

namespace varnique {

void NailTouch::onPress(bool down) {
    if (!down) return;
    eng::Object* target = screen.get();
    if (!ENG_VERIFY(target, "NailTouch: no screen to tell where the nail was touched")) return;
    // The finger that pressed this area; the mouse when the dispatch does not say.
    eng::Vec2 at = world().input().mousePosition();
    // With several fingers down, only one that the dispatch ties to this object replaces the mouse
    // position.
    if (auto* dispatch = world().system<eng::ui::TouchDispatch>())
        for (const eng::Touch& t : world().input().touches())
            if (dispatch->pressedBy(t.fingerId) == &object()) at = t.position;
    // Input positions are in screen space, so the world-to-screen transform is inverted.
    const eng::Vec2 p = eng::ui::worldToScreen(world()).inverse().apply(at);
    world().messages().send(*target, "PutGemAt", {p.x, p.y}, eng::Receiver::Required);
}

}  // namespace varnique
