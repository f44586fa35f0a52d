#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace varnique {

// Shares a picture of the screen through the share sheet, from a PNG in the data folder.
class ScreenshotSharer : public eng::ComponentOf<ScreenshotSharer> {
  public:
    static constexpr const char* kFileName = "Varnique.png";
    static constexpr const char* kSubject = "Varnique";
    static constexpr const char* kMessage = "Hey, Checkout this awesome Varnique game, its just amazing.";

    static void registerHandlers(eng::Handlers<ScreenshotSharer>& h);
    void onCreate() override;

    void onShare();
    eng::Routine takeSsAndShare();
};

}  // namespace varnique
