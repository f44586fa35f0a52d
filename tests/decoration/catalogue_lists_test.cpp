#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"
#include "engine/ui/widget.hpp"
#include "game/catalogue/data_provider.hpp"
#include "game/core/game_manager.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/decoration/kept_hand.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

namespace {

// The first `n` entries of a table.
ItemDictionary firstOf(const ItemDictionary& table, std::size_t n) {
    ItemDictionary out;
    for (const auto& [key, item] : table)
        if (out.size() < n) out.insert(key, item);
    return out;
}

// A catalogue of its own, smaller than the game's, of the game's own pictures: two of each keyed
// list, the red and pink families with four shades each and a palette of three colours.
Catalogue smallCatalogue() {
    const Catalogue game = DataProvider::getCatalogue();
    Catalogue c;
    c.nailShapes = firstOf(game.nailShapes, 2);
    c.skinShades = firstOf(game.skinShades, 2);
    c.rings = firstOf(game.rings, 2);
    c.backgrounds = firstOf(game.backgrounds, 2);
    c.patterns = firstOf(game.patterns, 2);
    c.gems = firstOf(game.gems, 2);
    for (const char* key : {"red", "pink"}) {
        ColourFamily family = game.colourFamilies.at(key);
        family.shades.resize(4);
        c.colourFamilies.insert(key, family);
    }
    c.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    c.characters = game.characters;
    return c;
}

// The hand decoration screen, built from `catalogue`, in a world of its own.
class HandScreenOf {
  public:
    explicit HandScreenOf(const Catalogue& catalogue) {
        world.setService<eng::AudioDevice>(&audio);
        eng::ui::installToolkit(world);
        eng::Object& m = world.create("GameManager");
        m.setTag("GameManager");
        m.addComponent<GameManager>()->setCatalogue(catalogue);
        root = &buildHandDecorationPanel(world).object();
    }
    // The object holding a list's cells: the first name anywhere on the screen, the rest below it.
    eng::Object* list(const std::string& path) const {
        std::size_t at = path.find('/');
        eng::Object* o = root->findDescendant(path.substr(0, at));
        while (o && at != std::string::npos) {
            const std::size_t next = path.find('/', at + 1);
            o = o->findChild(
                path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
            at = next;
        }
        return o;
    }

    eng::NullAudioDevice audio;
    eng::World world;
    eng::Object* root = nullptr;
};

eng::Color iconColour(const eng::Object& cell) {
    const auto* look = cell.findChild("Icon")->getComponent<eng::ui::Widget>();
    return look->color;
}

// A keyed item's cell shows the picture its key names in the list's folder.
std::function<void(const eng::Object&, HandScreenOf&)> showsPicture(std::string path) {
    return [path](const eng::Object& cell, HandScreenOf& screen) {
        const auto* picture = cell.findChild("Picture")->getComponent<eng::ui::TextureWidget>();
        const eng::TexturePtr expected = screen.world.resources().loadTexture(path);
        ASSERT_TRUE(expected) << path;
        EXPECT_EQ(picture->texture(), expected) << path;
    };
}

std::function<void(const eng::Object&, HandScreenOf&)> wears(eng::Color colour) {
    return [colour](const eng::Object& cell, HandScreenOf&) { EXPECT_EQ(iconColour(cell), colour); };
}

constexpr eng::Color kNewColour{0.25f, 0.5f, 0.75f, 1};

struct ListCase {
    const char* label;
    const char* list;  // the name of the object holding the list's cells
    std::function<void(Catalogue&)> add;
    const char* cell;  // the new cell's name
    std::function<void(const eng::Object&, HandScreenOf&)> shows;
};

const ListCase kLists[] = {
    {"NailShapes", "NailShapes",
     [](Catalogue& c) {
         c.nailShapes.insert("NailShape3", BaseItem("3", "NailShape", CurrencyType::Default, 0));
     },
     "NailShape3", showsPicture("NailShapes/NailShape3")},
    {"SkinShades", "SkinShades",
     [](Catalogue& c) {
         c.skinShades.insert("SkinShade3", BaseItem("3", "SkinShade", CurrencyType::Default, 0));
     },
     "SkinShade3", showsPicture("SkinShades/SkinShade3")},
    {"Rings", "Rings",
     [](Catalogue& c) { c.rings.insert("Ring3", BaseItem("3", "Ring", CurrencyType::Default, 0)); }, "Ring3",
     showsPicture("Rings/Ring3")},
    {"Backgrounds", "Backgrounds",
     [](Catalogue& c) {
         c.backgrounds.insert("Background3", BaseItem("3", "Background", CurrencyType::Default, 0));
     },
     "Background3", showsPicture("Backgrounds/Background3")},
    {"Gems", "Gems",
     [](Catalogue& c) { c.gems.insert("Gem3", BaseItem("3", "Nail Gem", CurrencyType::Default, 0)); }, "Gem3",
     showsPicture("Gems/Gem3")},
    {"Patterns", "Pattrens",
     [](Catalogue& c) {
         c.patterns.insert("Pattren3", BaseItem("3", "Nail Pattren", CurrencyType::Default, 0));
     },
     "Pattren3", showsPicture("Pattrens/Pattren3")},
    {"Palette", "Palette", [](Catalogue& c) { c.palette.push_back(kNewColour); }, "3", wears(kNewColour)},
    {"Shades", "ColorShadesGrid/pink",
     [](Catalogue& c) {
         c.colourFamilies.find("pink")->shades.push_back(
             {BaseItem("4", "Pink Color Shade", CurrencyType::Default, 0), kNewColour});
     },
     "4", wears(kNewColour)},
    {"Families", "Families",
     [](Catalogue& c) {
         ColourFamily orange = DataProvider::getColourFamilies().at("orange");
         orange.shades[1].colour = kNewColour;
         c.colourFamilies.insert("orange", orange);
     },
     "orange",
     [](const eng::Object& cell, HandScreenOf& screen) {
         const auto* bottle = cell.findChild("Icon")->getComponent<eng::ui::Sprite>();
         ASSERT_TRUE(bottle);
         EXPECT_EQ(bottle->spriteName(), "family_orange");
         // Its shades come with it, over the palette.
         eng::Object* shades = screen.list("ColorShadesGrid")->findChild("orange");
         ASSERT_TRUE(shades);
         EXPECT_EQ(shades->childCount(), 8);
         EXPECT_EQ(iconColour(*shades->findChild("1")), kNewColour);
     }},
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.label;
}

class ScreenList : public ::testing::TestWithParam<ListCase> {};

}  // namespace

// An item added to a table of the catalogue shows at the end of its screen's list, as the item.
TEST_P(ScreenList, GrowsByTheItemAddedToItsTable) {
    const ListCase& c = GetParam();
    eng::Log::Capture log;
    Catalogue catalogue = smallCatalogue();
    int before = 0;
    {
        HandScreenOf screen(catalogue);
        eng::Object* list = screen.list(c.list);
        ASSERT_TRUE(list) << c.list;
        before = list->childCount();
        EXPECT_EQ(list->findChild(c.cell), nullptr);
    }
    c.add(catalogue);
    HandScreenOf screen(catalogue);
    eng::Object* list = screen.list(c.list);
    ASSERT_TRUE(list) << c.list;
    ASSERT_EQ(list->childCount(), before + 1);
    eng::Object* cell = list->child(before);
    EXPECT_EQ(cell->name(), c.cell);
    c.shows(*cell, screen);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ScreenList, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.label); });

namespace {

// The hand screen of the game's own scene, its catalogue the game's.
class KeptChoices : public MenuRun {};

// Cell `n` of a numbered list is its item number n + 1, as stored hands have named it all along.
int placeOf(eng::Object& cell) {
    const eng::Object* list = cell.parent();
    for (int k = 0; k < list->childCount(); ++k)
        if (list->child(k) == &cell) return k;
    return -1;
}

}  // namespace

// A hand kept by an earlier run names its choices by picture; they come back as the same items of
// the same lists, in the same places.
TEST_F(KeptChoices, AHandKeptBeforeComesBackAsTheSameItemsInTheSamePlaces) {
    world_->setDataFolder(folder_.string());
    agree();
    KeptHand kept;
    kept.character = "2";
    kept.shape = "NailShapes/NailShape4";
    kept.skin = "SkinShades/SkinShade2";
    kept.background = "Backgrounds/Background7";
    kept.rings[4] = "Rings/Ring14";
    kept.nails[2].pattern = "Pattrens/Pattren9";
    kept.nails[2].gems = {{"Gems/Gem24", 0, 0.1f, 0.3f, 0.2f, 1, 1, 0}};
    kept_hand::store(*world_, kept);
    world_->services().get<GameManager>()->chooseCharacter("2");
    nav().pushPanel(GameState::SelectionScene);
    nav().pushPanel(GameState::HandDecorationPanel);
    frames(2);
    auto* hand = component<HandDecorationPanel>("HandDecorationPanel");
    ASSERT_TRUE(hand);

    const struct {
        const char* folder;
        const char* key;
        int place;
    } choices[] = {
        {"NailShapes", "NailShape4", 3}, {"SkinShades", "SkinShade2", 1}, {"Backgrounds", "Background7", 6}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.folder);
        eng::Object* cells = hand->object().findDescendant(c.folder);
        ASSERT_TRUE(cells);
        eng::Object* chosen = nullptr;
        for (eng::Object* cell : cells->children())
            if (ChoiceMarks::isChosen(*cell)) chosen = cell;
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->name(), c.key);
        EXPECT_EQ(placeOf(*chosen), c.place);
    }
    eng::Resources& res = world_->resources();
    EXPECT_EQ(hand->screenTextures[0]->texture(), res.loadTexture("Backgrounds/Background7"));
    EXPECT_EQ(hand->screenTextures[1]->texture(), res.loadTexture("SkinShades/SkinShade2"));
    EXPECT_EQ(hand->fingerContainer[4]->texture(), res.loadTexture("Rings/Ring14"));
    EXPECT_EQ(hand->pattrenTexture[2]->texture(), res.loadTexture("Pattrens/Pattren9"));
    ASSERT_EQ(hand->gemParent[2]->child(0)->childCount(), 1);
    eng::Object* gem = hand->gemParent[2]->child(0)->child(0);
    EXPECT_EQ(gem->name(), "Gem24");
    EXPECT_EQ(gem->getComponent<eng::ui::TextureWidget>()->texture(), res.loadTexture("Gems/Gem24"));
    // The gem and pattern lists still name those pictures at the same places.
    eng::Object* gems = hand->object().findDescendant("Gems");
    ASSERT_TRUE(gems && gems->findChild("Gem24"));
    EXPECT_EQ(placeOf(*gems->findChild("Gem24")), 23);
    eng::Object* patterns = hand->object().findDescendant("Pattrens");
    ASSERT_TRUE(patterns && patterns->findChild("Pattren9"));
    EXPECT_EQ(placeOf(*patterns->findChild("Pattren9")), 8);
}
