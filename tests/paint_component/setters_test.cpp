#include <string>
#include <vector>

#include "fixture.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace varnique;

namespace {

class Setters : public PaintScene {
  protected:
    void SetUp() override {
        PaintScene::SetUp();
        eng::Object& o = world->create("GameManager");
        o.setTag("GameManager");
        manager = o.addComponent<GameManager>();
        makeCanvas();
        frame();  // the engine registers itself
        ASSERT_EQ(manager->pigmara.get(), pig);
    }
    GameManager* manager = nullptr;
};

TEST_F(Setters, EachSetterConvertsItsPalettesEntryIntoThePaintColour) {
    const std::vector<eng::Color> palette{
        {0, 0, 0, 0}, {1, 0.5f, 0, 1}, {0.2f, 0.4f, 0.6f, 1}, {1.5f, -0.2f, 0.999f, 2}};
    struct Case {
        const char* setter;
        std::vector<eng::Color> GameManager::*field;
    };
    const Case cases[] = {
        {"SetNailPolishColor", &GameManager::nailPolishColor},
        {"SetRedShadeColor", &GameManager::redPolishColor},
        {"SetPinkShadeColor", &GameManager::pinkPolishColor},
        {"SetOrangeColor", &GameManager::orangePolishColor},
        {"SetYellowShadeColor", &GameManager::yellowPolishColor},
        {"SetGreenShadeColor", &GameManager::greenPolishColor},
        {"SetBrownShadeColor", &GameManager::brownPolishColor},
        {"SetBlueShadeColor", &GameManager::bluePolishColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        for (auto& [setter, field] : cases) (manager->*field).clear();
        manager->*c.field = palette;
        ASSERT_TRUE(manager->call(c.setter, {2}));
        EXPECT_EQ(pig->paintColor, (paint::Color{51, 102, 153, 255}));
        manager->call(c.setter, {1});
        EXPECT_EQ(pig->paintColor, (paint::Color{255, 127, 0, 255}));
        manager->call(c.setter, {3});
        EXPECT_EQ(pig->paintColor, (paint::Color{255, 0, 254, 255}));
    }
}

TEST_F(Setters, TheLastSetterWinsAndNothingElseOfTheEngineChanges) {
    manager->orangePolishColor = {{1, 0.5f, 0, 1}};
    manager->bluePolishColor = {{0, 0, 1, 1}};
    pig->drawMode = DrawMode::Pattern;
    manager->SetOrangeColor(0);
    manager->SetBlueShadeColor(0);
    EXPECT_EQ(pig->paintColor, (paint::Color{0, 0, 255, 255}));
    EXPECT_EQ(pig->drawMode, DrawMode::Pattern);
    EXPECT_EQ(at(0, 0), kWhite);
}

TEST_F(Setters, BrushSizeIsStoredWithoutLimits) {
    for (int size : {500, 0, -3}) {
        manager->call("SetBrushSize", {size});
        EXPECT_EQ(pig->brushSize, size);
    }
}

TEST_F(Setters, AShadeOffThePaletteBreaksAContractAMissingEngineIsLoggedNeitherChangesAnything) {
    manager->redPolishColor = std::vector<eng::Color>(8, eng::Color{0, 1, 0, 1});
    {
        RecordBrokenContracts contracts;
        for (int index : {-1, 8}) manager->SetRedShadeColor(index);
        EXPECT_EQ(contracts.messages(),
                  (std::vector<std::string>{"SetRedShadeColor: no colour -1 in a palette of 8",
                                            "SetRedShadeColor: no colour 8 in a palette of 8"}));
    }
    EXPECT_EQ(pig->paintColor, kRed);

    world->destroyNow(pig->object());
    manager->SetRedShadeColor(0);
    manager->SetBrushSize(10);
    EXPECT_TRUE(log.contains("SetRedShadeColor: the painting engine has not started"));
    EXPECT_TRUE(log.contains("SetBrushSize: the painting engine has not started"));
}

}  // namespace
