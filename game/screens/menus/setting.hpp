#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace varnique {

// The settings menu of the game screens: a toggle slides home, retry, sound, camera and privacy
// buttons out and back.
class Setting : public eng::ComponentOf<Setting> {
  public:
    // Each carries a position tween (out and back) and a touch area, off while tucked away.
    std::vector<eng::Ref<eng::Object>> buttons;
    eng::Ref<eng::Object> musicOn;
    eng::Ref<eng::Object> musicOff;

    void onClick();
    void onCameraButtonClicked();
    void homeBtnCallBack();
    void retryBtnCallBack();
    void soundOnBtnCallBack();
    void onPopupBtnClicked();

    void onCreate() override;
    static void registerHandlers(eng::Handlers<Setting>& h);

    bool buttonsOut() const { return buttonsOut_; }

  private:
    void showSoundIcon(bool soundOn);
    bool buttonsOut_ = false;
};

}  // namespace varnique
