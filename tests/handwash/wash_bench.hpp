/*
 * Gives the wash tests a world with a game manager and sound, and on request a complete wash
 * screen wired without the game's layout. SetUp() prepares the world, a test may then change the
 * character or step, and build() creates the objects, connects them and switches the screen on
 * last. After that take() and rub() play the part of the player's finger, and the small readers
 * report what changed. The screen pointers stay null until build() has run, so the readers that
 * use them must come after it.
 */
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
    // The values are indices: they pick the tool, its ring, its table button and its group, and
    // they match the slot names 0 to 3. Reordering them means reordering the tags in build() as
    // well.
    enum Tool { Soap, Shower, Towel, Cream };

    void SetUp() override {
        world_ = std::make_unique<eng::World>();
        world_->setResources(&resources_);
        eng::ui::installToolkit(*world_);
        manager_ = world_->create("GameManager").addComponent<varnique::GameManager>();
        // A default character; a test that needs another one chooses it before build().
        manager_->chooseCharacter("2");
        varnique::buildSoundManager(*world_);
    }
    // The world owns the objects behind the raw pointers below, so none of those may be used after
    // this.
    void TearDown() override { world_.reset(); }

    // Builds the screen switched off, so that its creation runs in build().
    eng::Object& screenObject() {
        // The root is made on the first call and handed back afterwards, so asking for it before
        // build() does not lead to a second screen.
        if (!root_) {
            root_ = &world_->create("HandWashPanel");
            root_->setActive(false);
        }
        return *root_;
    }

    void build() {
        eng::World& w = *world_;
        eng::Object& r = screenObject();
        panel_ = r.addComponent<varnique::HandWashPanel>();
        panel_->handTxt = &picture(r, "Hand", 1);
        // The tools tell layers apart by tag, and the foam's tag is Soap although its object is
        // called Foam. The first three layers start invisible, the dirt fully visible.
        foam_ = &layer(r, "Foam", "Soap", 0);
        drops_ = &layer(r, "WaterDrops", "WaterDrops", 0);
        cream_ = &layer(r, "Cream", "Cream", 0);
        dirt_ = &layer(r, "Dirt", "Dirt", 1);

        eng::Object& table = w.create("Table", &r);
        const std::array<const char*, 4> tags{"SoapOnScreen", "ShowerOnScreen", "TowelOnScreen",
                                              "CreamOnScreen"};
        for (int i = 0; i < 4; ++i) {
            // The slot's name is data: the panel reads the tool's number from it when the button
            // is tapped.
            eng::Object& slot = w.create(std::to_string(i), &table);
            auto* grow = slot.addComponent<eng::ui::TweenScale>();
            grow->to = {1.2f, 1.2f, 1};
            grow->setEnabled(false);
            slot.addComponent<eng::ui::TweenPosition>()->setEnabled(i == 0);
            // The order of these children counts, since the tests find the hint as child 3.
            w.create("Picture", &slot);
            w.create("Track", &slot);
            eng::Object& button = w.create("Button", &slot);
            button.addComponent<eng::ui::Button>();
            button.addComponent<eng::ui::TweenScale>()->style = eng::ui::TweenStyle::PingPong;
            eng::Object& hint = picture(slot, "Hint", 0);
            hint.addComponent<eng::ui::TweenAlpha>()->setEnabled(false);
            // The panel's list holds the buttons and not the slots, which is why slot() goes
            // through the parent.
            panel_->tableItems.emplace_back(&button);
            rings_[i] = &picture(r, "Ring" + std::to_string(i), 1);
            ring(i).fill = eng::ui::FillMethod::Radial;
        }
        // A second loop is needed because every tool receives all four rings, and those exist only
        // once the first loop has finished.
        for (int i = 0; i < 4; ++i) {
            eng::Object& group = w.create(std::string(tags[i]) + "Group", &r);
            eng::Object& o = picture(group, tags[i], 1);
            o.setTag(tags[i]);
            auto* t = o.addComponent<varnique::ApplyWashingMAterial>();
            for (eng::Object* ringObject : rings_) t->greyCircles.emplace_back(ringObject);
            t->soaptexture = foam_->getComponent<eng::ui::ImageWidget>();
            t->waterDropsTexture = drops_->getComponent<eng::ui::ImageWidget>();
            t->dirtTexture = dirt_->getComponent<eng::ui::ImageWidget>();
            tools_[i] = t;
            group.setActive(false);
            // The group is listed, not the tool, so showing a tool means switching its group on;
            // the tool itself is the group's child 0.
            panel_->screenItems.emplace_back(&group);
        }
        eng::Object& next = w.create("Next", &r);
        pulse_ = next.addComponent<eng::ui::TweenScale>();
        pulse_->setEnabled(false);
        next.setActive(false);
        panel_->nextButton = &next;
        // Only the cream tool gets the next button's tween, as its end is the one that brings up
        // that button.
        tools_[Cream]->nextButtonScale = pulse_;

        shine_ = varnique::buildShine(r, {}, 0).getComponent<eng::fx::Emitter>();
        // Switching on comes last because it runs the panel's creation, which needs the lists and
        // references filled in above.
        r.setActive(true);
    }

    // Takes the tool from the table (as its button would) and holds it down.
    varnique::ApplyWashingMAterial& take(Tool i) {
        eng::Object* button = panel_->tableItems[i].get();
        // Calling the listener directly passes by the button's interactable state, so a test can
        // take a tool out of turn.
        panel_->tableItemListner(button->parent(), button);
        tools_[i]->onPress(true);
        return *tools_[i];
    }
    // `steps` physics steps of the tool over a layer.
    static void rub(varnique::ApplyWashingMAterial& tool, eng::Object* layer, int steps) {
        // Each call counts as one step and no world frame runs, which makes the number of steps
        // exact.
        for (int k = 0; k < steps; ++k) tool.onOverlap(layer);
    }

    float alpha(eng::Object* o) const { return o->getComponent<eng::ui::ImageWidget>()->alpha; }
    void setAlpha(eng::Object* o, float a) { o->getComponent<eng::ui::ImageWidget>()->alpha = a; }
    eng::ui::ImageWidget& ring(int i) { return *rings_[i]->getComponent<eng::ui::ImageWidget>(); }
    eng::Object& slot(int i) { return *panel_->tableItems[i]->parent(); }
    bool interactable(int i) {
        return panel_->tableItems[i]->getComponent<eng::ui::Button>()->interactable();
    }
    bool toolShown(int i) { return panel_->screenItems[i]->activeSelf(); }
    int sequence() const { return manager_->washingStep(); }

    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the resources outlive the world.
    eng::Resources resources_{VARNIQUE_TEST_RES_DIR};
    eng::Log::Capture log_;
    std::unique_ptr<eng::World> world_;
    varnique::GameManager* manager_ = nullptr;
    eng::Object* root_ = nullptr;
    varnique::HandWashPanel* panel_ = nullptr;
    eng::Object *foam_ = nullptr, *drops_ = nullptr, *cream_ = nullptr, *dirt_ = nullptr;
    std::array<eng::Object*, 4> rings_{};
    std::array<varnique::ApplyWashingMAterial*, 4> tools_{};
    eng::ui::TweenScale* pulse_ = nullptr;
    eng::fx::Emitter* shine_ = nullptr;

  private:
    eng::Object& picture(eng::Object& parent, const std::string& name, float a) {
        eng::Object& o = world_->create(name, &parent);
        o.addComponent<eng::ui::TextureWidget>()->alpha = a;
        return o;
    }
    eng::Object& layer(eng::Object& parent, const std::string& name, const char* tag, float a) {
        eng::Object& o = picture(parent, name, a);
        o.setTag(tag);
        return o;
    }
};
