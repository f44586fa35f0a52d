#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/png.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// The camera button of a screen. The picture is taken at the end of the frame of the tap, with the
// on-screen buttons hidden and the logos shown, so nothing she does afterwards changes it; then the
// camera answers: a flash, its click (a sound source on this object) and the picture flying to its
// place. Switched off (the screen closed), everything is as it was.
class CaptureScreenShot : public eng::ComponentOf<CaptureScreenShot> {
  public:
    eng::Ref<eng::Object> cameraFlashObject;
    std::vector<eng::Ref<eng::Object>> buttons;
    eng::Ref<eng::Object> logos;
    // A texture widget that shows the picture taken, and where it flies to.
    eng::Ref<eng::Object> snapshot;
    eng::Ref<eng::Object> snapshotTarget;

    static constexpr float kFlashTime = 0.2f;
    static constexpr float kButtonsBack = 0.35f;
    static constexpr float kHoldTime = 0.25f;
    static constexpr float kFlightTime = 0.55f;

    static void registerHandlers(eng::Handlers<CaptureScreenShot>& h);

    void cameraBtnClick();
    void setCameraFlashOff();
    void enableButtons();

    // Seconds since the picture was taken, while its flight is on; below 0 otherwise.
    float sincePicture() const { return since_; }

    void onUpdate() override;
    float idleFor() const override { return since_ < 0 ? eng::kIdleForever : 0.0f; }
    void onDisable() override;

  private:
    void pictureTaken(const eng::Image& shot);
    void showFlight();
    void endFlight();
    float since_ = -1;
    eng::Vec3 from_{}, to_{};
    float fromScale_ = 1, toScale_ = 1;
};

// The picture at most `widest` pixels wide, each pixel the mean of the block it stands for.
eng::Image shrunkPicture(const eng::Image& image, int widest);

}  // namespace varnique
