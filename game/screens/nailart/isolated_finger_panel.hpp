#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/base_panel.hpp"

namespace varnique {

class Pigmara;

// One enlarged finger whose nail is painted, given a pattern and gems, and then applied back to
// one nail of the hand or to all five. It lives inside the hand decoration screen, which shows it.
class IsolatedFingerPanel : public eng::ComponentOf<IsolatedFingerPanel, BasePanel> {
  public:
    eng::Ref<eng::Object> visualCue;
    eng::Ref<eng::Object> colorShadesGrid;
    // One shade list per colour family, each named after its family.
    std::vector<eng::Ref<eng::Object>> colorsShades;
    eng::Ref<eng::Object> fingerTxt;
    // 0: the colours; 1: the gems; 2: the patterns.
    std::vector<eng::Ref<eng::Object>> subScrollViews;
    // 0: the enlarged nail's pattern layer.
    std::vector<eng::Ref<eng::ui::TextureWidget>> screenTextures;
    // The template every new gem is copied from.
    eng::Ref<eng::Object> gem;
    eng::Ref<eng::ui::TextureWidget> preview;
    eng::Ref<eng::Object> panningObject;
    eng::Ref<eng::ui::TextureWidget> nailPanelTexture;
    eng::Ref<eng::ui::TextureWidget> pattren;
    // Touches paint the nail only while this object is switched on.
    eng::Ref<eng::Object> pigmara;
    // Holds the edited nail's gem container as its first child.
    eng::Ref<eng::Object> gemContainerParent;
    eng::Ref<eng::Object> nextButton;
    eng::Ref<eng::Object> currentPanel;
    // The hand screen's content; its parent carries the hand decoration screen.
    eng::Ref<eng::Object> handDecorationPanel;
    eng::Ref<Pigmara> pigmaraing;
    // The painting tools beside the nail (brush sizes, fill, undo), shown with the brush tabs.
    eng::Ref<eng::Object> paintTools;
    // Buttons that look disabled while they have nothing to do.
    eng::Ref<eng::ui::Button> undoButton;
    eng::Ref<eng::ui::Button> removePatternButton;
    // Delete and the hold-to-change buttons: they work on a gem of the open nail only.
    std::vector<eng::Ref<eng::ui::Button>> gemButtons;
    // The tips of the brush tabs, wearing the paint colour.
    std::vector<eng::Ref<eng::ui::Widget>> brushTips;
    // The gem list's cells, dimmed while the nail holds all the gems it takes.
    eng::Ref<eng::Object> gemCells;

    // Brush, fine brush, gems, patterns.
    static constexpr int kTabs = 4;
    static constexpr int kBroadBrush = 55;
    static constexpr int kFineBrush = 10;
    // The shade a family cell paints with: its bottle's colour.
    static constexpr int kFamilyShade = 3;
    static constexpr float kPaintingOffDelay = 0.3f;
    static constexpr float kFadeIn = 1.0f;
    // As many as fit on a nail with every gem still in reach of a finger.
    static constexpr int kMostGems = 12;
    // Where a gem not yet put down first shows: this share of the nail's height above its base.
    static constexpr float kFirstGemHeight = 0.3f;
    // A new gem is drawn at most this share of the nail's width, so twelve stand apart on it.
    static constexpr float kNewGemShare = 0.25f;
    // Steps back on the open nail: strokes, fills, patterns and gems alike.
    static constexpr int kUndoSteps = 24;
    static constexpr float kFullListAlpha = 0.4f;

    void tableItemListner(const std::string& name);
    void baseColorItemClicked(const std::string& index);
    void colorShadesItemClicked(eng::Object* colorItem);
    void onItemClicked(const std::string& itemName, const std::string& parentName);
    void enablePigmaraScript();
    void disablePigmara();
    // The object of a wrap-around list.
    void enableGridWrap(eng::Object* gridWrap);

    // The nail tools: a brush radius in canvas pixels, the fill, the undo of the last stroke or fill.
    void onBrushSizeClicked(const std::string& size);
    void onFillClicked();
    void onUndoClicked();
    bool canUndo() const;
    // Around a drag or a held gem button: the nail as it was, kept as an undo step if it changed.
    void noteNailBefore();
    void keepNailChange();
    // The enlarged finger wears this picture: the hand's skin.
    void wearFinger(const std::string& path);

    void changeGemContainerParent(eng::Object* gemContainer);
    void applyPattren();
    void ongemClicked(eng::Object* clickedGem);
    // A finger came down on the nail at this world point.
    void putGemAt(float x, float y);
    // A gem let go after a drag: it never stays where it hides another.
    void onGemDropped(eng::Object* droppedGem);
    void onDeleteclicked();
    void removeNailPattern();
    void applyDecoration();
    void applyOnOne();
    void onResetFingerClicked();
    void resetFinger();
    // The nail is left without applying: its working copy of the gems and its pattern go.
    void discardNail();

    void onCreate() override;
    // A nail opens: its own history, its own gems, and a colour ready to paint with.
    void onEnable() override;
    void onLateUpdate() override;
    // Shows the buttons as the nail is; again with nothing moved, it changes nothing.
    float idleFor() const override { return eng::kIdleForever; }
    static void registerHandlers(eng::Handlers<IsolatedFingerPanel>& h);

    // The open tab, from 0 to kTabs - 1.
    int tab() const { return tab_; }
    // The gem made last, and the gem chosen last until it lands where she next touches the nail.
    eng::Object* gemCreated() const { return gemCreated_.get(); }
    eng::Object* waitingGem() const { return waitingGem_.get(); }

  private:
    eng::TexturePtr load(const std::string& path);
    eng::Object* gemContainer() const;
    void chooseGem(eng::Object* chosen);
    void placeGem(const std::string& path);
    // Where `gem` may go in its container without hiding or being hidden by another.
    eng::Vec2 spotApart(const eng::Object& gem, eng::Vec2 wanted) const;
    void apply(bool editedNailOnly);
    void hideShades();
    // The brush's own tools show on the brush tabs only; undo shows on every tab.
    void showPaintTools(bool brushes);
    void setBrushSize(int size);
    Pigmara* engine() const;
    // A colour was tapped: painting goes on and the gem controls go away.
    void colourChosen();

    // The pattern and the gems as undo brings them back.
    struct GemLook {
        std::string name;
        eng::TexturePtr picture;
        eng::Vec3 position;
        float rotation = 0;
        eng::Vec2 size;
        bool operator==(const GemLook&) const = default;
    };
    struct NailLook {
        eng::TexturePtr pattern;
        std::vector<GemLook> gems;
        bool operator==(const NailLook&) const = default;
    };
    // One step back: the painter's own, or the pattern and gems as they were.
    struct Step {
        bool paint = false;
        NailLook look;
    };
    NailLook lookNow() const;
    void restore(const NailLook& look);
    void remember(NailLook look);
    void rememberNow() { remember(lookNow()); }
    // The painter's steps since the last look become steps of the nail's history, in their order.
    void takePaintSteps();
    void forgetSteps();
    eng::Object* makeGem(eng::Object& container, const std::string& name, const eng::TexturePtr& picture);
    // The current gem when it is on the open nail.
    eng::Object* gemHere() const;
    void refreshLooks();
    void loadColour();
    void shakeCell(const std::string& itemName);

    int tab_ = 0;
    eng::Ref<eng::Object> gemCreated_;
    eng::Ref<eng::Object> waitingGem_;
    bool colourChosen_ = false;
    std::vector<Step> steps_;
    std::uint64_t paintStepsSeen_ = 0;
    std::optional<NailLook> before_;
};

}  // namespace varnique
