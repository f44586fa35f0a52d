#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "game/catalogue/data_provider.hpp"

namespace varnique {

class Pigmara;

// The game state of one world: the catalogue, the design the screens hand to each other, the pause
// flag, the polish palettes, the stored consent flag and the reminder. The first manager of a world
// registers itself with the world's services, where every screen of that world finds it.
class GameManager : public eng::ComponentOf<GameManager> {
  public:
    static constexpr const char* ADS_ENABLED = "ADS_ENABLED";

    std::string characterIndex;
    eng::Ref<Pigmara> pigmara;
    bool isPaused = false;
    bool isRateDone = false;
    std::vector<eng::Color> nailPolishColor;
    std::vector<eng::Color> redPolishColor;
    std::vector<eng::Color> pinkPolishColor;
    std::vector<eng::Color> orangePolishColor;
    std::vector<eng::Color> yellowPolishColor;
    std::vector<eng::Color> greenPolishColor;
    std::vector<eng::Color> brownPolishColor;
    std::vector<eng::Color> bluePolishColor;
    bool isSoundPaused = false;
    eng::Ref<eng::Object> currentlyClickedGem;
    int washingTableSequence = 0;
    int previousTappedNail = 0;
    // The objects of the finished nail's texture widgets and gem container.
    eng::Ref<eng::Object> decoratedNail;
    eng::Ref<eng::Object> decoratedPattren;
    eng::Ref<eng::Object> decoratedGems;
    eng::TexturePtr unDecoratedPattren;
    ItemDictionary nailsDictionary;
    ItemDictionary skinShadesDictionary;
    ItemDictionary RingsDictionary;
    ItemDictionary backgroundsDictionary;
    ItemDictionary nailcolorDictionary;
    ItemDictionary pattrenDictionary;
    ItemDictionary gemsDictionary;
    ItemList charactersList;
    ItemList redShadesList;
    ItemList pinkShadesList;
    ItemList orangeShadesList;
    ItemList yellowShadesList;
    ItemList greenShadesList;
    ItemList brownShadesList;
    ItemList blueShadesList;

    // The stored consent flag.
    bool Ads_Enabled() const;
    void Ads_Enabled(bool enabled);

    void PauseGame();
    void UnPauseGame();
    void ScheduleLocalNotification();
    void ShowMoreApps();

    // The palette and brush setters live with the painting component (game/paint/).
    void SetNailPolishColor(int index);
    void SetRedShadeColor(int index);
    void SetPinkShadeColor(int index);
    void SetOrangeColor(int index);
    void SetYellowShadeColor(int index);
    void SetGreenShadeColor(int index);
    void SetBrownShadeColor(int index);
    void SetBlueShadeColor(int index);
    void SetBrushSize(int brushsize);

    void onCreate() override;

    static void registerHandlers(eng::Handlers<GameManager>& h);
};

}  // namespace varnique
