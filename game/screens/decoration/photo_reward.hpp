#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/fx/emitter.hpp"

namespace varnique {

// The moment of pride when the finished hand is shown: she herself, large, stands beside the frame
// on the screen's bottom edge, pops up and hops, confetti bursts and a ta-da sounds (a sound source
// on this object); the photo view's buttons come once it is over. It waits while a popup covers
// the photo view.
class PhotoReward : public eng::ComponentOf<PhotoReward> {
  public:
    eng::Ref<eng::Object> portrait;  // a texture widget; shows "Characters/Figure" + the character
    eng::Ref<eng::Object> buttons;   // hidden until the reward is over
    // The photo frame: she stands over its lower left corner, whatever its size on this screen.
    eng::Ref<eng::Object> frame;
    float standInset = 40;  // design units of the frame's width she stands inside it
    std::vector<eng::Ref<eng::fx::Emitter>> bursts;

    static constexpr float kPopTime = 0.35f;
    static constexpr float kHopsTime = 1.0f;
    static constexpr float kButtonsAfter = 1.6f;

    // How the portrait stands at t seconds into the reward.
    struct Pose {
        float scale = 1, lift = 0, tilt = 0;
    };
    static Pose poseAt(float t);

    float elapsed() const { return t_; }
    bool over() const { return over_; }

    void onEnable() override;
    void onUpdate() override;
    float idleFor() const override;

  private:
    void show(float t);
    void standBesideTheFrame();

    float t_ = 0;
    bool started_ = false, over_ = false;
    eng::Vec3 rest_{};
};

}  // namespace varnique
