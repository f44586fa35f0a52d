#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_manager.hpp"
#include "tests/support/test_folder.hpp"

// A fresh run of the game: a world with its settings in a new folder of its own.
class GameRun : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = testFolder("game-tests");
        std::filesystem::remove_all(folder_);
        newRun();
    }
    void TearDown() override {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // A new run of the application on the same data folder.
    void newRun() {
        world_.reset();
        settings_ = std::make_unique<eng::Settings>(folder_.string());
        world_ = std::make_unique<eng::World>();
        world_->setSettings(settings_.get());
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
    }

    // A scene object with a manager, tagged as the scene would tag it.
    varnique::GameManager& addManager(const std::string& name = "GameManager") {
        eng::Object& o = world_->create(name);
        o.setTag("GameManager");
        return *o.addComponent<varnique::GameManager>();
    }

    std::filesystem::path folder_;
    eng::Log::Capture log_;
    std::unique_ptr<eng::Settings> settings_;
    std::unique_ptr<eng::World> world_;
};
