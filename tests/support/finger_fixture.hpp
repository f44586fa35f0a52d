#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    std::vector<bool> placed;
    // The fade of the hand content as it was when the design arrived.
    float alphaOnArrival = -1;
    eng::Ref<eng::Object> content;
    void PlaceDecoratedNails(bool paintOne) {
        placed.push_back(paintOne);
        if (auto* p = content ? content->getComponent<eng::ui::Panel>() : nullptr) alphaOnArrival = p->alpha;
    }
    static void registerHandlers(eng::Handlers<HandStandIn>& h) {
        h.on("PlaceDecoratedNails", &HandStandIn::PlaceDecoratedNails);
    }
};

inline eng::TexturePtr plainTexture(int w, int h, const std::string& name) {
    return std::make_shared<eng::Texture>(w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 200), name);
}

// A hand screen holding the single-finger screen with its lists, layers, gem controls and the
// edited nail's gem container; the painting engine; a manager with its palettes; the navigation
// with the hand and the reset question; the sound of a click.
class FingerScene : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<eng::World>();
        world->setService<eng::AudioDevice>(&audio);
        world->addSystem(std::make_unique<eng::ui::TweenSystem>());

        eng::Object& m = world->create("GameManager");
        m.setTag("GameManager");
        manager = m.addComponent<varnique::GameManager>();
        manager->characterIndex = "3";
        // The game's catalogue with its colours told apart: the palette's, and green's shades.
        varnique::Catalogue& catalogue = manager->catalogue;
        for (std::size_t k = 0; k < catalogue.palette.size(); ++k)
            catalogue.palette[k] = {float(k) / 31.0f, 0, 0, 1};
        for (const std::string& key : catalogue.colourFamilies.keys()) {
            std::vector<varnique::Shade>& shades = catalogue.colourFamilies.find(key)->shades;
            for (std::size_t k = 0; k < shades.size(); ++k)
                shades[k].colour =
                    key == "green" ? eng::Color{0, float(k) / 7.0f, 0, 1} : eng::Color{1, 1, 1, 1};
        }

        eng::Object& s = world->create("SoundManager");
        s.addComponent<eng::SoundSource>();
        sound = s.addComponent<varnique::SoundManager>();
        auto click = std::make_shared<eng::AudioClip>();
        click->name = "click";
        click->samples.assign(2000, 0.1f);
        sound->buttonClickSound = click;

        world->create("Camera").addComponent<eng::Camera>();
        buildCanvas();
        buildScreens();
        buildNavigation();
        frames(1);
    }
    void TearDown() override { world.reset(); }

    void buildCanvas() {
        eng::Object& c = world->create("Canvas");
        c.setActive(false);
        auto* renderer = c.addComponent<eng::MeshRenderer>();
        renderer->sharedMaterial = std::make_shared<eng::Material>("Canvas");
        engine = c.addComponent<varnique::Pigmara>();
        c.setActive(true);
    }

    eng::ui::TextureWidget& widget(const std::string& name, eng::Object& parent) {
        return *world->create(name, &parent).addComponent<eng::ui::TextureWidget>();
    }

    void buildScreens() {
        eng::Object& h = world->create("HandDecorationPanel");
        h.setActive(false);  // the navigation shows it
        hand = h.addComponent<HandStandIn>();
        hand->state = varnique::GameState::HandDecorationPanel;
        eng::Object& content = world->create("CompletePanelThings", &h);
        content.addComponent<eng::ui::Panel>();
        hand->content = &content;
        eng::Object& next = world->create("NextButton", &content);
        next.setActive(false);

        eng::Object& f = world->create("IsolatedFingerScene", &h);
        f.setActive(false);
        f.addComponent<eng::ui::Panel>();
        screen = f.addComponent<varnique::IsolatedFingerPanel>();
        screen->visualCue = &world->create("VisualCue", &f);
        eng::Object& grid = world->create("ColorShadesGrid", &f);
        screen->colorShadesGrid = &grid;
        for (const std::string& family : manager->catalogue.colourFamilies.keys()) {
            eng::Object& list = world->create(family, &grid);
            for (int k = 0; k < 8; ++k) world->create(std::to_string(k), &list);
            screen->colorsShades.emplace_back(&list);
        }
        // A list of shades the screen does not know.
        stray = &world->create("3", &world->create("purple", &grid));
        screen->fingerTxt = &widget("Finger", f).object();
        for (const char* list : {"ColorList", "GemList", "PatternList"})
            screen->SubScrollViews.emplace_back(&world->create(list, &f));
        eng::ui::TextureWidget& pattern = widget("PatternLayer", f);
        pattern.size = {333, 654};  // the enlarged nail: gems find their free spots on it
        screen->screenTextures.emplace_back(&pattern);
        screen->Pattren = &pattern;
        screen->nailPanelTexture = &widget("PaintLayer", f);
        engine->nailTexture = screen->nailPanelTexture;
        screen->preview = &widget("Preview", f);
        screen->panningObject = &world->create("GemControls", &f);
        eng::Object& holder = world->create("GemContainerParent", &f);
        screen->gemContainerParent = &holder;
        container = &world->create("GemContainer", &holder);
        screen->NextButton = &next;
        screen->currentPanel = &f;
        screen->handDecorationPanel = &content;
        screen->pigmara = &engine->object();
        screen->pigmaraing = engine;

        eng::Object& g = world->createTemplate("Gem");
        g.setActive(false);
        g.addComponent<eng::ui::TextureWidget>()->setTexture(plainTexture(40, 30, "GemTemplate"));
        g.addComponent<eng::phys::TouchArea>();
        g.addComponent<eng::ui::Button>()->onClick = {eng::ui::bindSender(f, "OngemClicked")};
        screen->gem = &g;

        eng::Object& p = world->create("ResetFingerConfirmationPopup");
        popup = p.addComponent<varnique::ResetFingerConfirmationPopup>();
        popup->state = varnique::GameState::FingerResetPopup;
        popup->isPopup = true;
        addHandSide(h);
    }

    // The rest of the hand screen, for tests that play the hand's side too.
    virtual void addHandSide(eng::Object&) {}

    void buildNavigation() {
        eng::Object& n = world->create("GameNavigationController");
        n.setTag("GameNavigationController");
        n.setActive(false);
        nav = n.addComponent<varnique::GameNavigationController>();
        nav->mode = varnique::Mode::Objects;
        nav->initialState = varnique::GameState::HandDecorationPanel;
        nav->panels = {hand, popup};
        n.setActive(true);
    }

    // The hand opens the finger screen as it does when a nail is tapped.
    void openFinger() {
        screen->object().setActive(true);
        world->sendMessage(screen->object(), "ChangeGemContainerParent", {eng::Ref<eng::Object>(container)});
        world->sendMessage(screen->object(), "ApplyPattren");
    }

    void frames(int n) {
        for (int k = 0; k < n; ++k) world->frame(1.0f / 60);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    bool painting() const { return engine->object().activeSelf(); }
    bool shown(const eng::Ref<eng::Object>& o) const { return o && o->activeSelf(); }
    eng::TexturePtr texture(const std::string& path) { return world->resources().loadTexture(path); }
    eng::Object* current() const { return manager->currentlyClickedGem.get(); }
    eng::Object& place(const std::string& key) {
        screen->TableItemListner("2");
        screen->OnItemClicked(key, "Gems");
        return *screen->gemCreated;
    }
    std::vector<eng::Object*> liveGems() const {
        std::vector<eng::Object*> out;
        for (eng::Object* g : container->children())
            if (!g->doomed()) out.push_back(g);
        return out;
    }

    eng::Log::Capture log;
    eng::NullAudioDevice audio;
    std::unique_ptr<eng::World> world;
    varnique::GameManager* manager = nullptr;
    varnique::SoundManager* sound = nullptr;
    varnique::Pigmara* engine = nullptr;
    HandStandIn* hand = nullptr;
    varnique::IsolatedFingerPanel* screen = nullptr;
    varnique::ResetFingerConfirmationPopup* popup = nullptr;
    varnique::GameNavigationController* nav = nullptr;
    eng::Object* container = nullptr;
    eng::Object* stray = nullptr;
};
