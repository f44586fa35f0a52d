#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/fx/emitter.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/core/game_manager.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/scene/main_scene.hpp"
#include "game/screens/handwash/apply_washing_material.hpp"
#include "game/screens/handwash/hand_wash_panel.hpp"

// A wash screen put together by hand: the hand and its four layers, a table of four slots, four
// tools (each alone in its group), the rings, the next button and a shine emitter.
class WashBench : public ::testing::Test {
  protected:
    enum Tool { Soap, Shower, Towel, Cream };

    void SetUp() override {
        world = std::make_unique<eng::World>();
        world->setResources(&resources);
        eng::ui::installToolkit(*world);
        manager = world->create("GameManager").addComponent<varnique::GameManager>();
        manager->characterIndex = "2";
        varnique::buildSoundManager(*world);
    }
    void TearDown() override { world.reset(); }

    // Builds the screen switched off, so that its creation runs in build().
    eng::Object& screenObject() {
        if (!root) {
            root = &world->create("HandWashPanel");
            root->setActive(false);
        }
        return *root;
    }

    void build() {
        eng::World& w = *world;
        eng::Object& r = screenObject();
        panel = r.addComponent<varnique::HandWashPanel>();
        panel->handTxt = &picture(r, "Hand", 1);
        foam = &layer(r, "Foam", "Soap", 0);
        drops = &layer(r, "WaterDrops", "WaterDrops", 0);
        cream = &layer(r, "Cream", "Cream", 0);
        dirt = &layer(r, "Dirt", "Dirt", 1);

        eng::Object& table = w.create("Table", &r);
        const std::array<const char*, 4> tags{"SoapOnScreen", "ShowerOnScreen", "TowelOnScreen",
                                              "CreamOnScreen"};
        for (int i = 0; i < 4; ++i) {
            eng::Object& slot = w.create(std::to_string(i), &table);
            auto* grow = slot.addComponent<eng::ui::TweenScale>();
            grow->to = {1.2f, 1.2f, 1};
            grow->setEnabled(false);
            slot.addComponent<eng::ui::TweenPosition>()->setEnabled(i == 0);
            w.create("Picture", &slot);
            w.create("Track", &slot);
            eng::Object& button = w.create("Button", &slot);
            button.addComponent<eng::ui::Button>();
            button.addComponent<eng::ui::TweenScale>()->style = eng::ui::TweenStyle::PingPong;
            eng::Object& hint = picture(slot, "Hint", 0);
            hint.addComponent<eng::ui::TweenAlpha>()->setEnabled(false);
            panel->tableItems.emplace_back(&button);
            rings[i] = &picture(r, "Ring" + std::to_string(i), 1);
            ring(i).fill = eng::ui::FillMethod::Radial;
        }
        for (int i = 0; i < 4; ++i) {
            eng::Object& group = w.create(std::string(tags[i]) + "Group", &r);
            eng::Object& o = picture(group, tags[i], 1);
            o.setTag(tags[i]);
            auto* t = o.addComponent<varnique::ApplyWashingMAterial>();
            for (eng::Object* ringObject : rings) t->greyCircles.emplace_back(ringObject);
            t->soaptexture = foam->getComponent<eng::ui::ImageWidget>();
            t->WaterDropsTexture = drops->getComponent<eng::ui::ImageWidget>();
            t->DirtTexture = dirt->getComponent<eng::ui::ImageWidget>();
            tools[i] = t;
            group.setActive(false);
            panel->screenItems.emplace_back(&group);
        }
        eng::Object& next = w.create("Next", &r);
        pulse = next.addComponent<eng::ui::TweenScale>();
        pulse->setEnabled(false);
        next.setActive(false);
        panel->nextButton = &next;
        tools[Cream]->nextButtonScale = pulse;

        shine = varnique::buildShine(r, {}, 0).getComponent<eng::fx::Emitter>();
        r.setActive(true);
    }

    // Takes the tool from the table (as its button would) and holds it down.
    varnique::ApplyWashingMAterial& take(Tool i) {
        eng::Object* button = panel->tableItems[i].get();
        panel->TableItemListner(button->parent(), button);
        tools[i]->OnPress(true);
        return *tools[i];
    }
    // `steps` physics steps of the tool over a layer.
    static void rub(varnique::ApplyWashingMAterial& tool, eng::Object* layer, int steps) {
        for (int k = 0; k < steps; ++k) tool.OnOverlap(layer);
    }

    float alpha(eng::Object* o) const { return o->getComponent<eng::ui::ImageWidget>()->alpha; }
    void setAlpha(eng::Object* o, float a) { o->getComponent<eng::ui::ImageWidget>()->alpha = a; }
    eng::ui::ImageWidget& ring(int i) { return *rings[i]->getComponent<eng::ui::ImageWidget>(); }
    eng::Object& slot(int i) { return *panel->tableItems[i]->parent(); }
    bool interactable(int i) { return panel->tableItems[i]->getComponent<eng::ui::Button>()->interactable(); }
    bool toolShown(int i) { return panel->screenItems[i]->activeSelf(); }
    int sequence() const { return manager->washingTableSequence; }

    eng::Resources resources{VARNIQUE_TEST_RES_DIR};
    eng::Log::Capture log;
    std::unique_ptr<eng::World> world;
    varnique::GameManager* manager = nullptr;
    eng::Object* root = nullptr;
    varnique::HandWashPanel* panel = nullptr;
    eng::Object *foam = nullptr, *drops = nullptr, *cream = nullptr, *dirt = nullptr;
    std::array<eng::Object*, 4> rings{};
    std::array<varnique::ApplyWashingMAterial*, 4> tools{};
    eng::ui::TweenScale* pulse = nullptr;
    eng::fx::Emitter* shine = nullptr;

  private:
    eng::Object& picture(eng::Object& parent, const std::string& name, float a) {
        eng::Object& o = world->create(name, &parent);
        o.addComponent<eng::ui::TextureWidget>()->alpha = a;
        return o;
    }
    eng::Object& layer(eng::Object& parent, const std::string& name, const char* tag, float a) {
        eng::Object& o = picture(parent, name, a);
        o.setTag(tag);
        return o;
    }
};
