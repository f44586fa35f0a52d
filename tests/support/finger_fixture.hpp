/*
 * Builds the single-finger nail screen with the objects it needs around it, for tests that derive
 * from the fixture. SetUp makes the manager with its colours, the sound, the camera, the painting
 * canvas, the screens and the navigation, in that order, since later steps use what earlier ones
 * made. A test then calls openFinger, acts on the screen and steps frames. Finished designs come
 * back by message to a small panel in the place of the hand screen, which notes them for the test
 * to read.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/device.hpp"
#include "engine/core/camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/sound/sound_source.hpp"
#include "engine/ui/binding.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/widget.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"
#include "game/screens/nailart/reset_finger_confirmation_popup.hpp"

// Stands in for the hand decoration screen: it records each design the finger screen hands back.
class HandStandIn : public eng::ComponentOf<HandStandIn, varnique::BasePanel> {
  public:
    // One entry for each design received, in order of arrival, holding the flag that came with it.
    std::vector<bool> placed;
    // The fade of the hand content as it was when the design arrived.
    float alphaOnArrival = -1;
    eng::Ref<eng::Object> content;
    void placeDecoratedNails(bool paintOne) {
        placed.push_back(paintOne);
        // Without content, or without a panel on it, alphaOnArrival keeps its value, which is -1
        // until a first reading.
        if (auto* p = content ? content->getComponent<eng::ui::Panel>() : nullptr) alphaOnArrival = p->alpha;
    }
    // Designs arrive as a message looked up by name, so this string must match the one the sender
    // uses.
    static void registerHandlers(eng::Handlers<HandStandIn>& h) {
        h.on("PlaceDecoratedNails", &HandStandIn::placeDecoratedNails);
    }
};

// Four bytes per pixel, each 200, so 40 by 30 takes 4800 bytes. Widening w first makes the whole
// product a size_t.
inline eng::TexturePtr plainTexture(int w, int h, const std::string& name) {
    return std::make_shared<eng::Texture>(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 200), name);
}

// A hand screen holding the single-finger screen with its lists, layers, gem controls and the
// edited nail's gem container; the painting engine; a manager with its palettes; the navigation
// with the hand and the reset question; the sound of a click.
class FingerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        world_ = std::make_unique<eng::World>();
        world_->setService<eng::AudioDevice>(&audio_);
        world_->addSystem(std::make_unique<eng::ui::TweenSystem>());

        eng::Object& m = world_->create("GameManager");
        m.setTag("GameManager");
        manager_ = m.addComponent<varnique::GameManager>();
        manager_->chooseCharacter("3");
        // The game's catalogue with its colours told apart: the palette's, and green's shades.
        varnique::Catalogue catalogue = manager_->catalogue();
        // The red part tells the index of a picked colour: entry 0 gives 0 and entry 31 gives 1.
        for (std::size_t k = 0; k < catalogue.palette.size(); ++k)
            catalogue.palette[k] = {float(k) / 31.0f, 0, 0, 1};
        // Green's shades rise by sevenths, so shade 7 has full green. The other families are white
        // throughout, and their shades cannot be told apart by colour.
        for (const std::string& key : catalogue.colourFamilies.keys()) {
            std::vector<varnique::Shade>& shades = catalogue.colourFamilies.find(key)->shades;
            for (std::size_t k = 0; k < shades.size(); ++k)
                shades[k].colour =
                    key == "green" ? eng::Color{0, float(k) / 7.0f, 0, 1} : eng::Color{1, 1, 1, 1};
        }
        // Handed over before buildScreens, which makes one shade list for each family in the
        // manager's catalogue.
        manager_->setCatalogue(std::move(catalogue));

        eng::Object& s = world_->create("SoundManager");
        s.addComponent<eng::SoundSource>();
        sound_ = s.addComponent<varnique::SoundManager>();
        auto click = std::make_shared<eng::AudioClip>();
        click->name = "click";
        click->samples.assign(2000, 0.1f);
        sound_->buttonClickSound = click;

        world_->create("Camera").addComponent<eng::Camera>();
        // The canvas comes first because the screens take engine_, and the navigation last because
        // it lists hand_ and popup_.
        buildCanvas();
        buildScreens();
        buildNavigation();
        frames(1);
    }
    // The world owns the objects, so the raw pointers kept by the fixture dangle from here on.
    void TearDown() override { world_.reset(); }

    void buildCanvas() {
        eng::Object& c = world_->create("Canvas");
        // Inactive until the renderer has its material, so the painting component first becomes
        // active with everything in place.
        c.setActive(false);
        auto* renderer = c.addComponent<eng::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<eng::Material>("Canvas");
        engine_ = c.addComponent<varnique::Pigmara>();
        c.setActive(true);
    }

    eng::ui::TextureWidget& widget(const std::string& name, eng::Object& parent) {
        return *world_->create(name, &parent).addComponent<eng::ui::TextureWidget>();
    }

    void buildScreens() {
        eng::Object& h = world_->create("HandDecorationPanel");
        h.setActive(false);  // the navigation shows it
        hand_ = h.addComponent<HandStandIn>();
        hand_->state = varnique::GameState::HandDecorationPanel;
        eng::Object& content = world_->create("CompletePanelThings", &h);
        content.addComponent<eng::ui::Panel>();
        hand_->content = &content;
        // It sits in the hand's content, yet the finger screen is given it below as its
        // nextButton.
        eng::Object& next = world_->create("NextButton", &content);
        next.setActive(false);

        eng::Object& f = world_->create("IsolatedFingerScene", &h);
        f.setActive(false);
        f.addComponent<eng::ui::Panel>();
        screen_ = f.addComponent<varnique::IsolatedFingerPanel>();
        screen_->visualCue = &world_->create("VisualCue", &f);
        eng::Object& grid = world_->create("ColorShadesGrid", &f);
        screen_->colorShadesGrid = &grid;
        for (const std::string& family : manager_->catalogue().colourFamilies.keys()) {
            eng::Object& list = world_->create(family, &grid);
            // Eight entries named "0" to "7" per family, in line with the steps of sevenths given
            // to green's shades.
            for (int k = 0; k < 8; ++k) world_->create(std::to_string(k), &list);
            screen_->colorsShades.emplace_back(&list);
        }
        // A list of shades the screen does not know.
        stray_ = &world_->create("3", &world_->create("purple", &grid));
        screen_->fingerTxt = &widget("Finger", f).object();
        for (const char* list : {"ColorList", "GemList", "PatternList"})
            screen_->subScrollViews.emplace_back(&world_->create(list, &f));
        eng::ui::TextureWidget& pattern = widget("PatternLayer", f);
        pattern.size = {333, 654};  // the enlarged nail: gems find their free spots on it
        screen_->screenTextures.emplace_back(&pattern);
        screen_->pattren = &pattern;
        screen_->nailPanelTexture = &widget("PaintLayer", f);
        // The engine and the screen must share this widget, or paint would go to a layer the
        // screen does not use.
        engine_->nailTexture = screen_->nailPanelTexture;
        screen_->preview = &widget("Preview", f);
        screen_->panningObject = &world_->create("GemControls", &f);
        eng::Object& holder = world_->create("GemContainerParent", &f);
        screen_->gemContainerParent = &holder;
        container_ = &world_->create("GemContainer", &holder);
        screen_->nextButton = &next;
        screen_->currentPanel = &f;
        // This is the content below the hand screen, not the screen's own object; HandStandIn
        // reads the fade from the same one.
        screen_->handDecorationPanel = &content;
        screen_->pigmara = &engine_->object();
        screen_->pigmaraing = engine_;

        // The template stays inactive and has its click bound to the finger screen, with the gem
        // as sender, so gems made from it report there.
        eng::Object& g = world_->createTemplate("Gem");
        g.setActive(false);
        g.addComponent<eng::ui::TextureWidget>()->setTexture(plainTexture(40, 30, "GemTemplate"));
        g.addComponent<eng::phys::TouchArea>();
        g.addComponent<eng::ui::Button>()->onClick = {eng::ui::bindSender(f, "OngemClicked")};
        screen_->gem = &g;

        eng::Object& p = world_->create("ResetFingerConfirmationPopup");
        popup_ = p.addComponent<varnique::ResetFingerConfirmationPopup>();
        popup_->state = varnique::GameState::FingerResetPopup;
        popup_->isPopup = true;
        // Called while the hand screen is still inactive and before the navigation exists, so an
        // override can add to it before it is shown.
        addHandSide(h);
    }

    // The rest of the hand screen, for tests that play the hand's side too.
    virtual void addHandSide(eng::Object&) {}

    void buildNavigation() {
        eng::Object& n = world_->create("GameNavigationController");
        n.setTag("GameNavigationController");
        // Kept inactive while the mode, first state and panels are set, so that it does not start
        // with only some of them.
        n.setActive(false);
        nav_ = n.addComponent<varnique::GameNavigationController>();
        nav_->mode = varnique::Mode::Objects;
        nav_->initialState = varnique::GameState::HandDecorationPanel;
        nav_->panels = {hand_, popup_};
        n.setActive(true);
    }

    // The hand opens the finger screen as it does when a nail is tapped.
    void openFinger() {
        // The screen is activated first, then told which nail's gem container to use, and only
        // then asked to apply the pattern.
        screen_->object().setActive(true);
        world_->messages().send(screen_->object(), "ChangeGemContainerParent",
                                {eng::Ref<eng::Object>(container_)});
        world_->messages().send(screen_->object(), "ApplyPattren");
    }

    void frames(int n) {
        for (int k = 0; k < n; ++k) world_->frame(1.0f / 60);
    }
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and becomes 20.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    bool painting() const { return engine_->object().activeSelf(); }
    // Looks at the object's own flag only, so an object under an inactive parent still counts as
    // shown.
    bool shown(const eng::Ref<eng::Object>& o) const { return o && o->activeSelf(); }
    eng::TexturePtr texture(const std::string& path) { return world_->resources().loadTexture(path); }
    eng::Object* current() const { return manager_->currentGem(); }
    // The result is dereferenced unchecked, so the key must be one for which the screen really
    // creates a gem.
    eng::Object& place(const std::string& key) {
        screen_->tableItemListner("2");
        screen_->onItemClicked(key, "Gems");
        return *screen_->gemCreated();
    }
    // A gem marked for destruction can still be among the children, so counting them directly
    // could give too many.
    std::vector<eng::Object*> liveGems() const {
        std::vector<eng::Object*> out;
        for (eng::Object* g : container_->children())
            if (!g->doomed()) out.push_back(g);
        return out;
    }

    // The log and the audio device are declared before the world so that they outlive it.
    eng::Log::Capture log_;
    eng::NullAudioDevice audio_;
    std::unique_ptr<eng::World> world_;
    varnique::GameManager* manager_ = nullptr;
    varnique::SoundManager* sound_ = nullptr;
    varnique::Pigmara* engine_ = nullptr;
    HandStandIn* hand_ = nullptr;
    varnique::IsolatedFingerPanel* screen_ = nullptr;
    varnique::ResetFingerConfirmationPopup* popup_ = nullptr;
    varnique::GameNavigationController* nav_ = nullptr;
    eng::Object* container_ = nullptr;
    eng::Object* stray_ = nullptr;
};
