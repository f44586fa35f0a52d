#pragma once

#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"

namespace varnique {

// A washing tool on the screen: rubbed over the hand while held, it changes the opacity of
// the hand's layers and empties its progress ring a little on every physics step.
class ApplyWashingMAterial : public eng::ComponentOf<ApplyWashingMAterial> {
  public:
    std::vector<eng::Ref<eng::Object>> greyCircles;  // the progress rings, by table position
    eng::Ref<eng::ui::ImageWidget> soaptexture;
    eng::Ref<eng::ui::ImageWidget> waterDropsTexture;
    eng::Ref<eng::ui::ImageWidget> dirtTexture;
    eng::Ref<eng::ui::TweenScale> nextButtonScale;

    void onPress(bool isPressed) { toolPress_ = isPressed; }
    // Every physics step, for each object this tool overlaps.
    void onOverlap(eng::Object* layer);

    void playSoapSound();
    void playShowerSound();
    void playTowelSound();
    void playCreamSound();
    void stopSound();

    static void registerHandlers(eng::Handlers<ApplyWashingMAterial>& h);

    // The cream: 0 while it is applied, 1 once it is rubbed in.
    int check() const { return check_; }

  private:
    eng::ui::ImageWidget* ring(int i) const;
    void stepDone(int sequence, bool cream);

    int check_ = 0;
    bool toolPress_ = false;
};

}  // namespace varnique
