#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "game/catalogue/data_provider.hpp"
#include "game/core/painter.hpp"

namespace varnique {

// The game state of one world: the catalogue with its polish colours, the design the screens hand to
// each other, the pause flag, the stored consent flag and the reminder. The first manager of a world
// registers itself with the world's services, where every screen of that world finds it.
class GameManager : public eng::ComponentOf<GameManager> {
  public:
    static constexpr const char* kAdsEnabled = "ADS_ENABLED";

    std::string characterIndex;
    eng::Ref<Painter> pigmara;
    bool isPaused = false;
    bool isRateDone = false;
    bool isSoundPaused = false;
    eng::Ref<eng::Object> currentlyClickedGem;
    int washingTableSequence = 0;
    int previousTappedNail = 0;
    // The objects of the finished nail's texture widgets and gem container.
    eng::Ref<eng::Object> decoratedNail;
    eng::Ref<eng::Object> decoratedPattren;
    eng::Ref<eng::Object> decoratedGems;
    eng::TexturePtr unDecoratedPattren;
    // What the screens list, the polish colours among it: the game's own from the start, so the
    // screens built with the scene that makes the manager can read it.
    Catalogue catalogue = DataProvider::getCatalogue();

    // The stored consent flag.
    bool adsEnabled() const;
    void adsEnabled(bool enabled);

    void pauseGame();
    void unPauseGame();
    void scheduleLocalNotification();
    void showMoreApps();

    // The paint colour := palette cell `index`, or shade `index` of the colour family under `family`;
    // these and the brush setter hand their choice to the painting component, once it started.
    void setNailPolishColor(int index);
    void setShadeColor(const std::string& family, int index);
    void setBrushSize(int brushsize);

    void onCreate() override;

    static void registerHandlers(eng::Handlers<GameManager>& h);
};

}  // namespace varnique
