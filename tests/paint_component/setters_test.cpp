/*
 * Tests that a colour or brush size chosen on GameManager reaches the painting engine, and that a
 * refused choice leaves the engine's colour as it was. Each test starts with a manager and a
 * canvas already joined by one frame, calls a setter directly or by name, then reads the engine's
 * own fields. Two tests first swap in a catalogue that is black but for a few entries, so a lookup
 * in the wrong table shows up as black. Refused calls are checked through recorded contract
 * messages or the log.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixture.hpp"
#include "tests/support/broken_contracts.hpp"

using namespace varnique;

namespace {

class Setters : public PaintScene {
  protected:
    void SetUp() override {
        PaintScene::SetUp();
        eng::Object& o = world_->create("GameManager");
        o.setTag("GameManager");
        manager_ = o.addComponent<GameManager>();
        makeCanvas();
        frame();  // the engine registers itself
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // manager that lacks its painter.
        ASSERT_EQ(manager_->painter(), pig_);
    }
    GameManager* manager_ = nullptr;
};

// Every shade of every family, and the palette, painted black but for the colours under test.
void paintAllBlack(Catalogue& c) {
    for (eng::Color& colour : c.palette) colour = {0, 0, 0, 1};
    for (const std::string& key : c.colourFamilies.keys())
        for (Shade& shade : c.colourFamilies.find(key)->shades) shade.colour = {0, 0, 0, 1};
}

TEST_F(Setters, ThePaletteAndEachFamilyConvertTheirOwnEntryIntoThePaintColour) {
    // The expected bytes come from clamping each channel to 0..1, scaling by 255 and truncating:
    // 0.5 gives 127.5 and so 127, 0.999 gives 254.745 and so 254, 1.5 gives 255, -0.2 gives 0.
    const std::vector<eng::Color> colours{
        {0, 0, 0, 0}, {1, 0.5f, 0, 1}, {0.2f, 0.4f, 0.6f, 1}, {1.5f, -0.2f, 0.999f, 2}};
    std::vector<std::string> families = manager_->catalogue().colourFamilies.keys();
    ASSERT_EQ(families.size(), 7u);
    families.push_back("");  // the palette
    for (const std::string& family : families) {
        SCOPED_TRACE(family.empty() ? "palette" : family);
        Catalogue catalogue = manager_->catalogue();
        // Blackening also wipes the colours that the round before gave to its own family.
        paintAllBlack(catalogue);
        if (family.empty()) {
            std::copy(colours.begin(), colours.end(), catalogue.palette.begin());
        } else {
            std::vector<Shade>& shades = catalogue.colourFamilies.find(family)->shades;
            for (std::size_t k = 0; k < colours.size(); ++k) shades[k].colour = colours[k];
        }
        manager_->setCatalogue(std::move(catalogue));
        auto set = [&](int index) {
            return family.empty() ? manager_->call("SetNailPolishColor", {index})
                                  : manager_->call("SetShadeColor", {family, index});
        };
        ASSERT_TRUE(set(2));
        EXPECT_EQ(pig_->paintColor, (paint::Color{51, 102, 153, 255}));
        set(1);
        EXPECT_EQ(pig_->paintColor, (paint::Color{255, 127, 0, 255}));
        set(3);
        EXPECT_EQ(pig_->paintColor, (paint::Color{255, 0, 254, 255}));
    }
}

TEST_F(Setters, TheLastSetterWinsAndNothingElseOfTheEngineChanges) {
    Catalogue catalogue = manager_->catalogue();
    paintAllBlack(catalogue);
    catalogue.colourFamilies.find("blue")->shades[0].colour = {0, 0, 1, 1};
    manager_->setCatalogue(std::move(catalogue));
    pig_->drawMode = DrawMode::Pattern;
    // Orange's shade is black, so going blue, orange, blue shows each call replacing the last
    // colour, even when it returns to an earlier one.
    manager_->setShadeColor("blue", 0);
    manager_->setShadeColor("orange", 0);
    EXPECT_EQ(pig_->paintColor, (paint::Color{0, 0, 0, 255}));
    manager_->setShadeColor("blue", 0);
    EXPECT_EQ(pig_->paintColor, (paint::Color{0, 0, 255, 255}));
    EXPECT_EQ(pig_->drawMode, DrawMode::Pattern);
    EXPECT_EQ(at(0, 0), kWhite);
}

TEST_F(Setters, BrushSizeIsStoredWithoutLimits) {
    for (int size : {500, 0, -3}) {
        manager_->call("SetBrushSize", {size});
        EXPECT_EQ(pig_->brushSize, size);
    }
}

TEST_F(Setters, AColourOffTheCatalogueBreaksAContractAMissingEngineIsLoggedNeitherChangesAnything) {
    {
        RecordBrokenContracts contracts;
        // Just outside both ends of the valid range 0 to 7.
        for (int index : {-1, 8}) manager_->setShadeColor("red", index);
        manager_->setShadeColor("purple", 0);
        manager_->setShadeColor("Red", 0);
        manager_->setNailPolishColor(32);
        EXPECT_EQ(contracts.messages(),
                  (std::vector<std::string>{"SetShadeColor: no shade -1 in the red family of 8",
                                            "SetShadeColor: no shade 8 in the red family of 8",
                                            "SetShadeColor: no colour family \"purple\"",
                                            "SetShadeColor: no colour family \"Red\"",
                                            "SetNailPolishColor: no colour 32 in a palette of 32"}));
    }
    // Still the colour the canvas started with, as no call above was accepted.
    EXPECT_EQ(pig_->paintColor, kRed);

    // Shade 0 of red exists, so only the missing engine can stop the calls below. From here the
    // test looks at the log alone, because pig_ belonged to the destroyed object.
    world_->destroyNow(pig_->object());
    manager_->setShadeColor("red", 0);
    manager_->setBrushSize(10);
    EXPECT_TRUE(log_.contains("SetShadeColor: the painting engine has not started"));
    EXPECT_TRUE(log_.contains("SetBrushSize: the painting engine has not started"));
}

}  // namespace
