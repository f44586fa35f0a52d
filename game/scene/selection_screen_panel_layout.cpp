#include <string>

#include "engine/core/resources.hpp"
#include "engine/ui/screen_fit.hpp"
#include "game/scene/menu_bars_layout.hpp"
#include "game/scene/menu_layout_kit.hpp"
#include "game/scene/screen_panels.hpp"
#include "game/scene/upright_layout_kit.hpp"
#include "game/screens/selection/selection_screen_panel.hpp"

namespace varnique {

using namespace eng;
using namespace menu_layout;

namespace {

// One page holds all four characters, so the carousel needs no paging arrows.
constexpr float kCell = 440;
constexpr float kPortrait = 380;
constexpr float kHalo = 420;
constexpr int kCharacters = 4;

// A character's cell: her cameo with a soft halo, her name under it; the whole cell is the button.
Object& characterButton(Object& parent, Object& screen, int number, const std::string& name) {
    World& w = parent.world();
    Object& cell = w.create(std::to_string(number), &parent);
    auto* area = cell.addComponent<phys::TouchArea>();
    area->size = {kHalo, 500};
    area->center = {0, -20};

    ui::sprite(cell, {.name = "Halo",
                      .sprite = "shade_cell",
                      .position = {0, 40, 0},
                      .size = {kHalo, kHalo},
                      .depth = 1,
                      .color = {1, 1, 1, 0.55f}});
    Object& portrait = ui::texture(
        cell, {.name = "Icon",
               .texture = w.resources().loadTexture("Characters/Portrait" + std::to_string(number)),
               .position = {0, 40, 0},
               .size = {kPortrait, kPortrait},
               .depth = 2});
    addClickSpring(portrait);
    Object& label = ui::label(
        cell,
        {.name = "Name", .text = name, .position = {0, -210, 0}, .fontSize = 64, .color = kInk, .depth = 3});
    label.getComponent<ui::Label>()->bold = true;

    // The screen plays the click itself when the character is chosen.
    auto* button = cell.addComponent<ui::Button>();
    button->onClick = {ui::bind(portrait, "ResetToBeginning"), ui::bind(portrait, "PlayForward"),
                       ui::bindSender(screen, "CharacterClicked")};
    cell.setActive(false);
    return cell;
}

}  // namespace

BasePanel& buildSelectionScreenPanel(World& w) {
    Object& root = screenRoot(w, "SelectionScreenPanel", 0);
    auto* screen = root.addComponent<SelectionScreenPanel>();
    screen->state = GameState::SelectionScene;
    screen->isPopup = false;

    coverTexture(root, w.resources().loadTexture("Backgrounds/Background1"));

    Object& carousel = fittedGroup(root, "Carousel", {kCell * kCharacters + 40, 760});
    carousel.getComponent<ui::ScreenFit>()->offset = {0, -40};

    // The grid's origin is the first cell: the scroll view sits where the first character stands.
    const float firstX = -kCell * (kCharacters - 1) / 2;
    Object& scroll = w.create("CharacterScroll", &carousel);
    scroll.setLocalPosition({firstX, 0, 0});
    auto* panel = scroll.addComponent<ui::Panel>();
    panel->depth = 1;
    // Not clipped, so the carousel slides in from the screen's edge; the region bounds the drag.
    panel->clipSize = {kCell * (kCharacters - 1) + kHalo, 560};
    panel->clipCenter = {kCell * (kCharacters - 1) / 2, -20};
    scroll.addComponent<ui::ScrollView>()->axes = ui::ScrollAxes::Horizontal;

    Object& grid = w.create("CharacterGrid", &scroll);
    auto* layout = grid.addComponent<ui::Grid>();
    layout->cellWidth = kCell;
    layout->cellHeight = 560;
    auto* slide = grid.addComponent<ui::TweenPosition>();
    // From beyond the left edge of the widest screen.
    slide->from = {-1804, 0, 0};
    slide->to = {0, 0, 0};
    slide->duration = 0.4f;
    slide->curve = ui::Ease::Out;
    slide->setEnabled(false);

    const ItemList characters = screenCatalogue(w).characters;
    for (int i = 0; i < kCharacters; ++i) {
        const std::string name =
            i < static_cast<int>(characters.size()) ? characters[std::size_t(i)].itemName : std::string();
        // The fourth waits beside the grid; the screen moves her in when it is made.
        Object& cell = characterButton(i < kCharacters - 1 ? grid : scroll, root, i + 1, name);
        screen->charactersInGrid.emplace_back(&cell);
    }
    screen->charGridTween = slide;

    // Held upright the four stand two by two, as large as the screen's width allows.
    UprightChanges upright;
    upright.refit(carousel, [](ui::ScreenFit& f) {
        f.contain = {kCell * 2 + 40, 560 * 2 + 40};
        f.largest = 1.15f;
        f.offset = {0, -60};
    });
    upright.place(scroll, {-kCell / 2, 280, 0});
    upright.also([panel = Ref<ui::Panel>(panel), layout = Ref<ui::Grid>(layout), wideSize = panel->clipSize,
                  wideCentre = panel->clipCenter, wideLine = layout->perLine](bool up) {
        if (ui::Panel* p = panel.get()) {
            p->clipSize = up ? Vec2{kCell + kHalo, 560 * 2} : wideSize;
            p->clipCenter = up ? Vec2{kCell / 2, -300} : wideCentre;
        }
        if (ui::Grid* g = layout.get()) {
            g->perLine = up ? 2 : wideLine;
            g->reposition();
        }
    });
    upright.install(root);

    addSettingMenu(root);
    return *screen;
}

}  // namespace varnique
