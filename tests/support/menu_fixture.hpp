#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/toolkit.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/scene/main_scene.hpp"
#include "tests/support/test_folder.hpp"

// Records links and lets a test look at the game at the moment a link is opened.
struct WatchedLinks : eng::LinkOpener {
    std::vector<std::string> opened;
    std::function<void(const std::string&)> onOpen;
    bool open(const std::string& url) override {
        if (onOpen) onOpen(url);
        opened.push_back(url);
        return true;
    }
};

// The game's main scene on a data folder of the test's own, with recorded sound and links and no
// screen; runs of the application can follow each other on the same folder.
class MenuRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = testFolder("menus");
        std::filesystem::remove_all(folder_);
        start();
    }
    void TearDown() override {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void start() {
        world_.reset();
        settings_ = std::make_unique<eng::Settings>(folder_.string());
        world_ = std::make_unique<eng::World>();
        world_->setSettings(settings_.get());
        world_->setService<eng::AudioDevice>(&audio_);
        world_->setService<eng::LinkOpener>(&links_);
        audio_.mixer().setGlobalVolume(1);
        eng::ui::installToolkit(*world_);
        beforeScene();
        varnique::registerScenes(*world_);
        world_->scenes().load(varnique::kMainScene);
        frames(2);
    }
    // A fixture's own services and screen, set before the scene is built.
    virtual void beforeScene() {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    varnique::GameNavigationController& nav() {
        return *world_->services().get<varnique::GameNavigationController>();
    }
    varnique::GameState top() { return nav().navigationStackPeek(); }

    // The live object at the end of this path under the camera ("MainMenuPanel/PlayButton").
    eng::Object* find(const std::string& path) { return world_->findByPath("Main Camera/" + path); }
    template <class T>
    T* component(const std::string& path) {
        eng::Object* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // A press and a click of the button, as the touch dispatch delivers them.
    void click(const std::string& path) {
        auto* b = component<eng::ui::Button>(path);
        ASSERT_TRUE(b) << path;
        b->press(true);
        b->press(false);
        b->click();
    }
    bool shown(const std::string& path) {
        eng::Object* o = find(path);
        return o && o->activeInHierarchy();
    }

    // Agrees on the consent screen and waits for the main menu.
    void agree() {
        click("GDPRConsent/Dialog/PanelContainer/AgreeButton");
        seconds(1.1f);
    }
    // From the main menu through the characters' settings menu to the consent withdrawal popup.
    void openWithdrawal() {
        click("MainMenuPanel/PlayButton");
        frames(1);
        click("SelectionScreenPanel/SettingMenu/MenuButton");
        click("SelectionScreenPanel/SettingMenu/PrivacyButton");
        frames(1);
        ASSERT_EQ(top(), varnique::GameState::GDPRConsentWithdrawalPopup);
    }

    std::filesystem::path folder_;
    eng::Log::Capture log_;
    eng::NullAudioDevice audio_;
    WatchedLinks links_;
    std::unique_ptr<eng::Settings> settings_;
    std::unique_ptr<eng::World> world_;
};
