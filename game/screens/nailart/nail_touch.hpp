#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// On the enlarged nail's touch area: the point where a finger comes down on the nail goes to the
// single-finger screen as "PutGemAt" (world x, y), so that a chosen gem lands where she touches.
class NailTouch : public eng::ComponentOf<NailTouch> {
  public:
    eng::Ref<eng::Object> screen;

    void onPress(bool down);
    static void registerHandlers(eng::Handlers<NailTouch>& h) { h.on("OnPress", &NailTouch::onPress); }
};

}  // namespace varnique
