#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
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

    // What the screens list, the polish colours among it: the game's own from the start, so the
    // screens built with the scene that makes the manager can read it. A test hands in its own.
    const Catalogue& catalogue() const { return catalogue_; }
    void setCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }

    // The character the child chose, named as her pictures are ("1".."4").
    const std::string& character() const { return character_; }
    void chooseCharacter(std::string name) { character_ = std::move(name); }

    // The nail screen's painting component, once it has started.
    Painter* painter() const { return painter_.get(); }
    void setPainter(Painter* painter) { painter_ = painter; }

    bool paused() const { return paused_; }
    // The sound switch of the button bars; each new scene starts with the sound on.
    bool soundPaused() const { return soundPaused_; }
    void setSoundPaused(bool paused) { soundPaused_ = paused; }
    // The rating is offered at most once a run.
    bool ratingOffered() const { return ratingOffered_; }
    void noteRatingOffered() { ratingOffered_ = true; }

    // The washing steps done so far (0 before the first, 6 when all are done).
    int washingStep() const { return washingStep_; }
    void setWashingStep(int step) { washingStep_ = step; }

    // The gem the child works on, on the nail screen or on the hand.
    eng::Object* currentGem() const { return currentGem_.get(); }
    void setCurrentGem(eng::Object* gem) { currentGem_ = gem; }

    // The nail handed from the hand to the nail screen and back: the nail last tapped, the pattern
    // it wore when it was opened, and the finished nail's layers and gem container.
    int tappedNail() const { return tappedNail_; }
    void setTappedNail(int nail) { tappedNail_ = nail; }
    const eng::TexturePtr& undecoratedPattern() const { return undecoratedPattern_; }
    void setUndecoratedPattern(eng::TexturePtr pattern) { undecoratedPattern_ = std::move(pattern); }
    eng::Object* decoratedNail() const { return decoratedNail_.get(); }
    eng::Object* decoratedPattern() const { return decoratedPattern_.get(); }
    eng::Object* decoratedGems() const { return decoratedGems_.get(); }
    void setDecoratedNail(eng::Object* paint, eng::Object* pattern, eng::Object* gems) {
        decoratedNail_ = paint;
        decoratedPattern_ = pattern;
        decoratedGems_ = gems;
    }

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

  private:
    Catalogue catalogue_ = DataProvider::getCatalogue();
    std::string character_;
    eng::Ref<Painter> painter_;
    bool paused_ = false;
    bool soundPaused_ = false;
    bool ratingOffered_ = false;
    int washingStep_ = 0;
    eng::Ref<eng::Object> currentGem_;
    int tappedNail_ = 0;
    eng::TexturePtr undecoratedPattern_;
    eng::Ref<eng::Object> decoratedNail_;
    eng::Ref<eng::Object> decoratedPattern_;
    eng::Ref<eng::Object> decoratedGems_;
};

}  // namespace varnique
