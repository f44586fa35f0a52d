#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/base_panel.hpp"
#include "game/screens/decoration/kept_hand.hpp"

namespace varnique {

class Pigmara;

// The whole hand: one nail shape for all five nails, the skin shade, rings finger by finger and
// the background; then the photo view with sharing, a new character and the way home.
class HandDecorationPanel : public eng::ComponentOf<HandDecorationPanel, BasePanel> {
  public:
    eng::Ref<eng::Object> handTxt;
    // The character's sleeve and bracelet over the hand, so a skin shade never takes them off.
    eng::Ref<eng::Object> outfitTxt;
    // The item list of each category, by category number.
    std::vector<eng::Ref<eng::Object>> subScrollViews;
    // 0: the background; 1: the skin of the hand (the same widget as handTxt's).
    std::vector<eng::Ref<eng::ui::TextureWidget>> screenTextures;
    // One per nail, each directly inside the clipping panel that holds the nail shape.
    std::vector<eng::Ref<eng::ui::TextureWidget>> nailContainer;
    // The ring slot of each finger.
    std::vector<eng::Ref<eng::ui::TextureWidget>> fingerContainer;
    eng::Ref<eng::Object> guid;
    // Inside guid, one by finger number: the one shown points at the finger to tap.
    std::vector<eng::Ref<eng::Object>> fingerHints;
    eng::Ref<eng::Object> nailsGuid;
    // The way a nail goes to the single-finger screen and comes back.
    eng::Ref<eng::Object> isolatedFingerScene;
    eng::Ref<eng::Object> completePanelThings;
    std::vector<eng::Ref<eng::ui::TextureWidget>> nailTexture;
    eng::Ref<Pigmara> nailPainter;
    std::vector<eng::Ref<eng::ui::TextureWidget>> pattrenTexture;
    // Each scaled to its nail against the enlarged one: gems keep their place and size on every nail.
    std::vector<eng::Ref<eng::Object>> gemParent;
    eng::Ref<eng::ui::Panel> paintNailPanel;
    std::vector<eng::Ref<eng::Object>> itemsToTurnOff;
    eng::Ref<eng::Object> photoPanel;
    eng::Ref<eng::Object> nextBtn;
    eng::Ref<eng::Object> visualCue1;
    eng::Ref<eng::Object> visualCue2;
    eng::Ref<eng::Object> subItemsGrid;
    eng::Ref<eng::Object> finalButtons;
    eng::Ref<eng::Object> logos;
    // Looks disabled while no finger wears a ring.
    eng::Ref<eng::ui::Button> removeRingsButton;

    static constexpr const char* kPlainBackground = "Backgrounds/Background0";
    static constexpr float kShineDelay = 1.0f;
    static constexpr float kButtonsBackDelay = 0.7f;
    // How long the photo view is hers alone before the rating may be offered on leaving it.
    static constexpr float kRatingNotBefore = 5.0f;

    void tableItemListner(const std::string& name);
    void onItemClicked(std::string itemName, std::string parentName);
    void fingerListner(const std::string& fingerName);
    void removeRings();
    void removeBackground();
    void resetHand();
    void onNextButtonClicked();
    void showMyParticles();
    void onShareButtonClicked();
    void onButtonEnable();
    void onClickHomeButton();
    void nextCharacterClicked();
    void navigateToSelection();
    void morefunButtonClicked();
    // The object of a wrap-around list.
    void enableGridWrap(eng::Object* gridWrap);
    // A tapped nail goes to the single-finger screen: its number and the object of its paint layer.
    void nailListner(const std::string& nailObject, eng::Object* nailTex);
    void setNailNumber(const std::string& nailNumber);
    // The finished design comes back: onto the edited nail only, or onto all five.
    void placeDecoratedNails(bool paintOne);
    // The open nail closes and the hand is as it was before the nail was opened.
    void closeNailUnapplied();
    // Back on an open nail closes that nail only; back on the photo view closes it and the hand is
    // dressed on as it was.
    bool takeBackKey() override;
    // Anything dressed, or a nail open.
    bool holdsWork() const override;

    static constexpr float kFingerFadeIn = 1.0f;

    void onCreate() override;
    void onLateUpdate() override;
    // Shows the buttons as the hand is; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }
    static void registerHandlers(eng::Handlers<HandDecorationPanel>& h);

    // The hand as it is now, and a kept one put back on it.
    KeptHand captureHand();
    void restoreHand(const KeptHand& kept);

    // The open category, by its number; the finger that took a ring last.
    int category() const { return category_; }
    int fingerNumber() const { return fingerNumber_; }

  private:
    void setHandTouchable(bool on);
    void pointAtAFingerWithoutARing();
    // Buttons with nothing to do look disabled.
    void refreshButtons();
    // The cell of a resource path ("NailShapes/NailShape3") wears the chosen look in its list.
    void markChosen(const std::string& path);
    void closePhotoView();
    void leavePhotoView(GameState to);
    double photoShownAt_ = 0;
    // Stores the hand after every change, so it outlives the screen and the game.
    void keepHand();
    void applyShape(const eng::TexturePtr& shape);
    void restoreGems(int k, const std::vector<KeptGem>& gems);
    struct EncodedPaint {
        std::uint64_t id = 0, version = 0;
        std::vector<std::uint8_t> png;
    };
    std::array<EncodedPaint, 5> encodedPaint_;
    int category_ = 0;
    // The ring chosen last, waiting for the finger it goes on.
    std::string tempitemName_;
    std::string tempParentName_;
    int fingerNumber_ = 0;
    bool finished_ = false;  // the photo view is shown
    bool dressed_ = false;   // something of the hand differs from a fresh one
    // What the photo view switched off, to switch on again when back closes it.
    std::vector<eng::Ref<eng::Object>> hiddenForPhoto_;
    eng::TexturePtr load(const std::string& path);
    bool nailNumber(const std::string& text, int& k) const;
    void paintNail(int k, const eng::TexturePtr& paint, bool releaseBetween);
    void patternNail(int k, const eng::TexturePtr& pattern, bool releaseBetween);
};

}  // namespace varnique
