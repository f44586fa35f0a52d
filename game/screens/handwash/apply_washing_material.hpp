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
    int check = 0;  // cream: 0 while applied, 1 once rubbed in
    bool toolPress = false;
    eng::Ref<eng::ui::TweenScale> nextButtonScale;

    void onPress(bool isPressed) { toolPress = isPressed; }
    // Every physics step, for each object this tool overlaps.
    void onOverlap(eng::Object* layer);

    void playSoapSound();
    void playShowerSound();
    void playTowelSound();
    void playCreamSound();
    void stopSound();

    static void registerHandlers(eng::Handlers<ApplyWashingMAterial>& h);

  private:
    eng::ui::ImageWidget* ring(int i) const;
    void stepDone(int sequence, bool cream);
};

}  // namespace varnique
