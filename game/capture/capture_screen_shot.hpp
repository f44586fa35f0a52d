#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// The camera button of a screen: a flash, the on-screen buttons hidden and the logos shown
// while the picture is taken, then everything as it was.
class CaptureScreenShot : public eng::ComponentOf<CaptureScreenShot> {
  public:
    eng::Ref<eng::Object> cameraFlashObject;
    std::vector<eng::Ref<eng::Object>> buttons;
    eng::Ref<eng::Object> logos;

    static void registerHandlers(eng::Handlers<CaptureScreenShot>& h);

    void CameraBtnClick();
    void SetCameraFlashOff();
    void EnableButtons();
};

}  // namespace varnique
