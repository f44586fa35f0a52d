/*
 * Runs the screen where a single nail is painted, given gems and printed with a pattern. The open
 * tab, kept in i, decides what a tapped cell means: a polish colour, a gem or a pattern. Painting
 * waits until a colour has been chosen. Gems are the children of the container under
 * gemContainerParent, while the chosen one is held by GameManager, shared with the rest of the
 * game. Applying hands the nail, pattern and gems to GameManager first and then tells the hand's
 * screen to place them.
 */
#include "game/screens/nailart/isolated_finger_panel.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/drag_follow.hpp"
#include "engine/ui/layering.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "game/catalogue/cell_number.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/nailart/gem_spots.hpp"

namespace varnique {

namespace {

// An unset reference is skipped quietly, so callers need not test the scene objects they show or
// hide.
void setShown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

// An index outside the list matches nothing and so hides them all.
void showOnly(const std::vector<eng::Ref<eng::Object>>& lists, int shown) {
    for (int k = 0; k < static_cast<int>(lists.size()); ++k) setShown(lists[k], k == shown);
}

// A gem destroyed at the end of this frame is already gone for the screen.
std::vector<eng::Object*> gemsOf(const eng::Object* container) {
    // A null container gives an empty list, so the result of gemContainer() can be passed
    // untested. The list is a copy in child order: callers may destroy gems while walking it, and
    // take back() as the last child.
    std::vector<eng::Object*> gems;
    if (container)
        for (eng::Object* g : container->children())
            if (!g->doomed()) gems.push_back(g);
    return gems;
}

// Half the longer side, since a footprint is a square: a gem of 60 by 40 counts as 30 both ways.
// Without a widget it has no extent.
float halfOf(const eng::Object& gem) {
    const auto* w = gem.getComponent<eng::ui::Widget>();
    return w ? std::max(w->size.x, w->size.y) / 2 : 0;
}

// The gem being placed must be left out, or it would count as zero distance from itself and block
// its own spot. Centres are local to the container, the same space as the outline and the spots
// searched.
std::vector<GemFootprint> footprintsBut(const eng::Object* container, const eng::Object* but) {
    std::vector<GemFootprint> out;
    for (eng::Object* g : gemsOf(container))
        if (g != but) out.push_back({g->localPosition().xy(), halfOf(*g)});
    return out;
}

// The nail as the gem container sees it: the region its panel cuts, and whether a point is on it.
// With no panel cutting the nail, the pattern layer (the nail's size) stands for it.
struct NailOutline {
    // The spot search lays its grid of candidates over this box; onNail then decides which of them
    // count.
    eng::Rect region;
    OnNail onNail;
};

// Brings the nail's shape into the container's own space, where gem positions are kept. The
// outline holds the container's matrix as it is now and a plain pointer to the panel, so build a
// fresh one for each placement instead of storing it.
NailOutline outlineFor(const eng::Object& container, const eng::ui::Widget* nailLayer) {
    NailOutline out;
    const eng::ui::Panel* panel = eng::ui::confiningPanelOf(container);
    const eng::Affine2 toWorld = container.worldMatrix();
    if (panel) {
        // Read from right to left: panel space to world, then world to container. Swapping the
        // factors would put the region in the wrong place as soon as either is moved or scaled.
        const eng::Affine2 panelToHere = toWorld.inverse() * panel->object().worldMatrix();
        out.region = eng::ui::boundsOf(panel->clipRegion(), panelToHere);
    } else if (nailLayer) {
        const eng::Affine2 layerToHere = toWorld.inverse() * nailLayer->object().worldMatrix();
        out.region = eng::ui::boundsOf(nailLayer->localRect(), layerToHere);
    }
    // The panel is asked in world space, so its test first lifts the point out of the container.
    // The fallback region is already in container space and needs no conversion.
    if (panel)
        out.onNail = [panel, toWorld](eng::Vec2 p) { return eng::ui::panelAllows(panel, toWorld.apply(p)); };
    else
        out.onNail = [region = out.region](eng::Vec2 p) { return region.contains(p); };
    return out;
}

// Gems on the hand are pictures only: a tap there opens the nail.
void setGemsTouchable(eng::Object& container, bool on) {
    for (eng::Object* g : container.children())
        if (auto* area = g->getComponent<eng::phys::TouchArea>()) area->setEnabled(on);
}

// Ties a shade list's name to the GameManager setter for that family, so a new family needs a row
// in the table and no new branch.
struct Family {
    const char* name;
    void (GameManager::*setter)(int);
};

// Tested in this order against the name of a shade cell's list.
constexpr Family kFamilies[] = {
    {"red", &GameManager::SetRedShadeColor},     {"pink", &GameManager::SetPinkShadeColor},
    {"orange", &GameManager::SetOrangeColor},    {"yellow", &GameManager::SetYellowShadeColor},
    {"green", &GameManager::SetGreenShadeColor}, {"brown", &GameManager::SetBrownShadeColor},
    {"blue", &GameManager::SetBlueShadeColor},
};

}  // namespace

// Messages find their method by these strings, so a name changed here must change at its senders
// too, including the delayed call to DisablePigmara in onCreate.
void IsolatedFingerPanel::registerHandlers(eng::Handlers<IsolatedFingerPanel>& h) {
    h.on("TableItemListner", &IsolatedFingerPanel::TableItemListner);
    h.on("BaseColorItemClicked", &IsolatedFingerPanel::BaseColorItemClicked);
    h.on("ColorShadesItemClicked", &IsolatedFingerPanel::ColorShadesItemClicked);
    h.on("OnItemClicked", &IsolatedFingerPanel::OnItemClicked);
    h.on("EnablePigmaraScript", &IsolatedFingerPanel::EnablePigmaraScript);
    h.on("DisablePigmara", &IsolatedFingerPanel::DisablePigmara);
    h.on("EnableGridWrap", &IsolatedFingerPanel::EnableGridWrap);
    h.on("OnBrushSizeClicked", &IsolatedFingerPanel::OnBrushSizeClicked);
    h.on("OnFillClicked", &IsolatedFingerPanel::OnFillClicked);
    h.on("OnUndoClicked", &IsolatedFingerPanel::OnUndoClicked);
    h.on("ChangeGemContainerParent", &IsolatedFingerPanel::ChangeGemContainerParent);
    h.on("ApplyPattren", &IsolatedFingerPanel::ApplyPattren);
    h.on("OngemClicked", &IsolatedFingerPanel::OngemClicked);
    h.on("PutGemAt", &IsolatedFingerPanel::PutGemAt);
    h.on("OnGemDropped", &IsolatedFingerPanel::OnGemDropped);
    h.on("OnDeleteclicked", &IsolatedFingerPanel::OnDeleteclicked);
    h.on("RemoveNailPattern", &IsolatedFingerPanel::RemoveNailPattern);
    h.on("ApplyDecoration", &IsolatedFingerPanel::ApplyDecoration);
    h.on("ApplyOnOne", &IsolatedFingerPanel::ApplyOnOne);
    h.on("OnResetFingerClicked", &IsolatedFingerPanel::OnResetFingerClicked);
    h.on("ResetFinger", &IsolatedFingerPanel::ResetFinger);
    h.on("DiscardNail", &IsolatedFingerPanel::DiscardNail);
}

eng::TexturePtr IsolatedFingerPanel::load(const std::string& path) {
    return world().resources().loadTexture(path);
}

// The first child of the holder is taken as the container, so an old container has to be gone
// before a new one is attached; DiscardNail removes it at once for that reason.
eng::Object* IsolatedFingerPanel::gemContainer() const {
    eng::Object* parent = gemContainerParent.get();
    return parent ? parent->child(0) : nullptr;
}

void IsolatedFingerPanel::onCreate() {
    GameManager* manager = GameManager::Instance();
    const std::string character = manager ? manager->characterIndex : std::string();
    eng::ui::TextureWidget* finger = fingerTxt ? fingerTxt->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!finger) {
        eng::logError("IsolatedFingerPanel: fingerTxt has no texture widget; the finger is not shown");
    } else {
        finger->setTexture(load("Fingers/" + character));
        finger->makePixelPerfect();
    }
    // No paint before a colour is chosen; an engine that has not started yet is switched off once it has.
    if (manager && manager->pigmara) DisablePigmara();
    // The hint finger belongs to the two painting tabs, 0 and 1, which also decide the starting
    // brush below.
    setShown(visualCue, i == 0 || i == 1);
    invoke("DisablePigmara", kPaintingOffDelay);
    setBrushSize(i == 1 ? kFineBrush : kBroadBrush);
}

// The manager's engine wins and the panel's own reference is the fallback. It is looked up on each
// call, so an engine registered later is picked up without further setup.
Pigmara* IsolatedFingerPanel::engine() const {
    GameManager* manager = GameManager::Instance();
    if (Pigmara* p = manager ? manager->pigmara.get() : nullptr) return p;
    return pigmaraing.get();
}

// The flag has to be set before EnablePigmaraScript, which does nothing while it is false.
void IsolatedFingerPanel::colourChosen() {
    colourChosen_ = true;
    EnablePigmaraScript();
    setShown(panningObject, false);
}

void IsolatedFingerPanel::setBrushSize(int size) {
    Pigmara* painter = engine();
    if (!painter) {
        eng::logWarning("IsolatedFingerPanel: there is no painting engine; the brush size stays");
        return;
    }
    painter->brushSize = size;
}

void IsolatedFingerPanel::hideShades() {
    setShown(colorShadesGrid, false);
    for (const eng::Ref<eng::Object>& list : colorsShades) setShown(list, false);
}

// Switches the tools, lists and hint to the tab whose number is the cell's name. Tabs 0 and 1
// share the first list and differ in brush size. Returning to them does not turn painting back on:
// that comes with the next colour or an EnablePigmaraScript message.
void IsolatedFingerPanel::TableItemListner(std::string name) {
    int tab = 0;
    if (!readCellNumber(name, tab)) {
        eng::logError("IsolatedFingerPanel: no tab \"" + name + "\"");
        return;
    }
    // Stored before the switch because OnItemClicked reads it later. A number without a case
    // leaves the display as it was, and cell taps are then ignored.
    i = tab;
    // A gem waits for a touch only while the gems are out.
    if (i != 2) waitingGem = nullptr;
    switch (i) {
        case 0:
        case 1:
            setShown(panningObject, false);
            showOnly(SubScrollViews, 0);
            setBrushSize(kBroadBrush);
            hideShades();
            if (i == 1) setBrushSize(kFineBrush);
            // The hint finger over the nail stays until the first dab hides it.
            setShown(visualCue, true);
            setShown(paintTools, true);
            break;
        case 2:
            // Painting goes off first, since touches on the nail now put down and drag gems.
            DisablePigmara();
            setShown(visualCue, false);
            setShown(paintTools, false);
            setShown(panningObject, true);
            showOnly(SubScrollViews, 1);
            hideShades();
            break;
        case 3:
            DisablePigmara();
            setShown(visualCue, false);
            setShown(paintTools, false);
            setShown(panningObject, false);
            showOnly(SubScrollViews, 2);
            hideShades();
            break;
        default:
            break;
    }
}

// Opens the shade list whose object name equals the index and hides the others, then selects the
// family's base shade. An index that names no family still changes which list is shown, but leaves
// the colour and painting as they were.
void IsolatedFingerPanel::BaseColorItemClicked(std::string index) {
    setShown(colorShadesGrid, true);
    for (const eng::Ref<eng::Object>& list : colorsShades)
        if (eng::Object* o = list.get()) o->setActive(o->name() == index);
    // The family's own bottle colour: a tapped colour always paints.
    for (const Family& f : kFamilies) {
        if (index != f.name) continue;
        if (GameManager* manager = GameManager::Instance()) (manager->*f.setter)(kFamilyShade);
        colourChosen();
        return;
    }
}

// The cell tells the shade and its parent list tells the family: a cell inside the list named
// "pink" ends in SetPinkShadeColor with the cell's number. A list named after no family leaves the
// current colour.
void IsolatedFingerPanel::ColorShadesItemClicked(eng::Object* colorItem) {
    colourChosen();
    if (!colorItem) {
        eng::logError("IsolatedFingerPanel: a shade was chosen without its cell");
        return;
    }
    const eng::Object* list = colorItem->parent();
    const std::string family = list ? list->name() : std::string();
    for (const Family& f : kFamilies) {
        if (family != f.name) continue;
        int shade = 0;
        if (!readCellNumber(colorItem->name(), shade)) {
            eng::logError("IsolatedFingerPanel: the shade cell \"" + colorItem->name() +
                          "\" is not named by a number");
            return;
        }
        if (GameManager* manager = GameManager::Instance()) (manager->*f.setter)(shade);
        return;
    }
}

// On the gem and pattern tabs the two names form the picture's resource path, so list objects must
// be named like their folders: parent "Gems" and item "a" load "Gems/a". The painting tabs use the
// item name alone, as a number.
void IsolatedFingerPanel::OnItemClicked(std::string itemName, std::string parentName) {
    const std::string path = parentName + "/" + itemName;
    switch (i) {
        case 0:
        case 1: {
            setShown(panningObject, false);
            int cell = 0;
            // An unreadable cell returns here, before colourChosen, so a bad tap does not start
            // painting.
            if (!readCellNumber(itemName, cell)) {
                eng::logError("IsolatedFingerPanel: the palette cell \"" + itemName +
                              "\" is not named by a number");
                return;
            }
            // Both brushes read the palette the same way, so a cell paints the colour it shows.
            if (GameManager* manager = GameManager::Instance()) manager->SetNailPolishColor(cell);
            colourChosen();
            break;
        }
        case 2:
            placeGem(path);
            break;
        case 3:
            setShown(panningObject, false);
            if (!screenTextures.empty() && screenTextures[0])
                screenTextures[0]->setTexture(load(path));
            else
                eng::logError("IsolatedFingerPanel: there is no pattern layer to print on");
            break;
        default:
            break;
    }
}

void IsolatedFingerPanel::EnablePigmaraScript() {
    // Before the first colour is chosen the engine's default colour is not hers: painting waits.
    if (colourChosen_) setShown(pigmara, true);
}

void IsolatedFingerPanel::DisablePigmara() {
    // This hides the engine's object and leaves colourChosen_ set, so painting can resume later
    // without a new choice of colour.
    setShown(pigmara, false);
}

void IsolatedFingerPanel::OnBrushSizeClicked(std::string size) {
    int radius = 0;
    // Zero and negative sizes are refused along with names that are not numbers, so the brush
    // keeps its last usable size.
    if (!readCellNumber(size, radius) || radius <= 0) {
        eng::logError("IsolatedFingerPanel: no brush size \"" + size + "\"");
        return;
    }
    setBrushSize(radius);
}

void IsolatedFingerPanel::OnFillClicked() {
    Pigmara* painter = engine();
    if (!painter) return;
    // Before any colour is chosen there is nothing of hers to fill with.
    if (!colourChosen_) return;
    // The fill must come before the upload, or the nail would go on showing the old paint.
    painter->FillWholeCanvas();
    // Painting is off on the gem and pattern tabs; the fill is uploaded at once all the same.
    painter->UpdateTexture();
    if (eng::Object* hint = painter->swipeTxt.get()) hint->setActive(false);
}

void IsolatedFingerPanel::OnUndoClicked() {
    if (Pigmara* painter = engine()) painter->DoUndo();
}

void IsolatedFingerPanel::EnableGridWrap(eng::Object* gridWrap) {
    eng::ui::WrapList* wrap = gridWrap ? gridWrap->getComponent<eng::ui::WrapList>() : nullptr;
    if (!wrap) {
        eng::logError("IsolatedFingerPanel: EnableGridWrap was given no wrap-around list");
        return;
    }
    wrap->setEnabled(true);
}

// Makes a gem the current one and shows it in the preview. The manager is updated first, so the
// choice holds even when there is no preview; a null gem clears both.
void IsolatedFingerPanel::chooseGem(eng::Object* chosen) {
    if (GameManager* manager = GameManager::Instance()) manager->currentlyClickedGem = chosen;
    eng::ui::TextureWidget* look = preview.get();
    if (!look) return;
    const eng::ui::TextureWidget* picture = chosen ? chosen->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!picture || !picture->texture()) {
        look->clearTexture();
        return;
    }
    // The preview's picture is found by the gem texture's own name, so that name must match a
    // picture under Gems.
    look->setTexture(load("Gems/" + picture->texture()->name()));
}

// Takes a nail's gem container over for editing. The local transform is reset outright, so
// whatever scale, place or turn it had under its former parent does not carry over to the finger.
void IsolatedFingerPanel::ChangeGemContainerParent(eng::Object* container) {
    eng::Object* holder = gemContainerParent.get();
    if (!container || !holder) {
        eng::logError(
            "IsolatedFingerPanel: ChangeGemContainerParent needs a gem container and gemContainerParent");
        return;
    }
    container->setParent(holder, false);
    container->setLocalScale({1, 1, 1});
    container->setLocalPosition({0, 0, 0});
    container->setLocalRotation(0);
    setGemsTouchable(*container, true);
    waitingGem = nullptr;
    // The last child becomes the current gem. With no gems the earlier choice stands, possibly one
    // from another nail, which is why OnDeleteclicked checks the parent.
    if (std::vector<eng::Object*> gems = gemsOf(gemContainer()); !gems.empty()) chooseGem(gems.back());
}

void IsolatedFingerPanel::ApplyPattren() {
    eng::ui::TextureWidget* layer = Pattren.get();
    if (!layer) {
        eng::logError("IsolatedFingerPanel: there is no pattern layer to show the nail's pattern on");
        return;
    }
    GameManager* manager = GameManager::Instance();
    layer->setTexture(manager ? manager->unDecoratedPattren : nullptr);
}

// Adds a gem from the template and gives it a free spot straight away. The container, template and
// count are checked before anything is created, so a refusal leaves no half-made gem behind.
void IsolatedFingerPanel::placeGem(const std::string& path) {
    setShown(panningObject, true);
    eng::Object* container = gemContainer();
    if (!container) {
        eng::logWarning("IsolatedFingerPanel: no gem container on the nail; the gem is not placed");
        return;
    }
    const eng::Object* source = gem.get();
    if (!source || !source->getComponent<eng::ui::TextureWidget>()) {
        eng::logError("IsolatedFingerPanel: the gem template is missing or shows no picture");
        return;
    }
    // Gems already marked for destruction are not counted, so a nail just reset has room at once.
    if (static_cast<int>(gemsOf(container).size()) >= kMostGems) {
        eng::logInfo("IsolatedFingerPanel: the nail holds " + std::to_string(kMostGems) +
                     " gems already; no more are placed");
        return;
    }
    eng::Object& made = world().instantiate(*source, container);
    made.setLocalPosition({0, 0, 0});
    made.setLocalRotation(0);
    made.setLocalScale({1, 1, 1});
    gemCreated = &made;
    // Named by its picture, as the gem list names it.
    made.setName(path.substr(path.find_last_of('/') + 1));
    // The template was checked for this component above, so its copy has one too.
    auto* picture = made.getComponent<eng::ui::TextureWidget>();
    // Every gem starts at the size of the template's picture.
    picture->makePixelPerfect();
    made.setActive(true);
    // The picture is swapped after the sizing above; done the other way round, each gem would take
    // the size of its own picture.
    picture->setTexture(load(path));
    // Seen at once beside the others; the next touch on the nail puts it there instead.
    const NailOutline nail = outlineFor(*container, Pattren.get());
    // Towards the base of the nail, where gems usually sit, leaving its middle free to be touched.
    const eng::Vec2 from{nail.region.center().x, nail.region.y + nail.region.h * kFirstGemHeight};
    // The new gem is already a child of the container, hence its exclusion from the others. Its
    // half size is read here, after makePixelPerfect, because the search depends on the final
    // size.
    const eng::Vec2 spot =
        freeGemSpot(nail.region, from, halfOf(made), footprintsBut(container, &made), nail.onNail);
    made.setLocalPosition({spot.x, spot.y, 0});
    // The next PutGemAt moves this gem. If another was still waiting, it loses its turn and stays
    // at the spot it was given.
    waitingGem = &made;
    chooseGem(&made);
}

// The gem must have a parent, which is used untested; both callers check this first. Its own
// parent is measured, not gemContainer(), so the result fits the space of its local position.
eng::Vec2 IsolatedFingerPanel::spotApart(const eng::Object& g, eng::Vec2 wanted) const {
    const eng::Object* container = g.parent();
    const NailOutline nail = outlineFor(*container, Pattren.get());
    return gemSpotApart(wanted, nail.region, halfOf(g), footprintsBut(container, &g), nail.onNail);
}

// Moves the waiting gem to a touch given in world coordinates. A gem that is gone, or that now
// hangs under another container, is left alone.
void IsolatedFingerPanel::PutGemAt(float x, float y) {
    eng::Object* g = waitingGem.get();
    eng::Object* container = gemContainer();
    if (!g || g->doomed() || !container || g->parent() != container) return;
    // Cleared before the move, so one touch uses up the wait and later touches do not drag the gem
    // along.
    waitingGem = nullptr;
    // For an unscaled, unturned container standing at (100, 50), a touch at (130, 90) becomes (30,
    // 40) here.
    const eng::Vec2 wanted = container->worldMatrix().inverse().apply({x, y});
    const eng::Vec2 spot = spotApart(*g, wanted);
    g->setLocalPosition({spot.x, spot.y, 0});
    chooseGem(g);
}

// Settles a dragged gem. The position is already local, so it needs no conversion, and a good spot
// is kept as it is. Two gems of half size 30 need centres 0.7 * 60 = 42 apart on the larger axis:
// at 45 the gem stays, at 40 it is moved if a better spot exists.
void IsolatedFingerPanel::OnGemDropped(eng::Object* droppedGem) {
    if (!droppedGem || droppedGem->doomed() || !droppedGem->parent()) return;
    const eng::Vec2 spot = spotApart(*droppedGem, droppedGem->localPosition().xy());
    droppedGem->setLocalPosition({spot.x, spot.y, 0});
}

void IsolatedFingerPanel::OngemClicked(eng::Object* clickedGem) {
    setShown(panningObject, true);
    if (!clickedGem) {
        eng::logError("IsolatedFingerPanel: OngemClicked was given no gem");
        return;
    }
    // Picking another gem puts the waiting one down where it is.
    waitingGem = nullptr;
    chooseGem(clickedGem);
}

// Deletes the current gem and makes the last remaining one current, so repeated presses strip the
// nail from the newest child backwards. If the current gem belongs elsewhere, nothing is deleted,
// but the last gem here becomes current and the next press removes it.
void IsolatedFingerPanel::OnDeleteclicked() {
    eng::Object* container = gemContainer();
    if (gemsOf(container).empty()) return;
    GameManager* manager = GameManager::Instance();
    eng::Object* current = manager ? manager->currentlyClickedGem.get() : nullptr;
    // Only a gem of the nail being edited is deleted here.
    if (current && current->parent() == container) {
        // Destroyed at once and not at the end of the frame, so the list taken below and the
        // container itself no longer hold it.
        world().destroyNow(*current);
    } else {
        eng::logInfo("IsolatedFingerPanel: the current gem is not on this nail; nothing is deleted");
    }
    std::vector<eng::Object*> left = gemsOf(container);
    if (!left.empty()) {
        chooseGem(left.back());
    } else if (eng::ui::TextureWidget* look = preview.get()) {
        look->clearTexture();
    }
}

void IsolatedFingerPanel::RemoveNailPattern() {
    if (!screenTextures.empty() && screenTextures[0]) screenTextures[0]->clearTexture();
}

void IsolatedFingerPanel::ApplyDecoration() {
    apply(false);
}

void IsolatedFingerPanel::ApplyOnOne() {
    apply(true);
}

// Hands the finished design to the hand. The message carries just the flag for one nail or all, so
// the manager's three references must be filled in before it is sent.
void IsolatedFingerPanel::apply(bool editedNailOnly) {
    waitingGem = nullptr;
    if (GameManager* manager = GameManager::Instance()) {
        manager->decoratedNail = nailPanelTexture ? &nailPanelTexture->object() : nullptr;
        manager->decoratedPattren = Pattren ? &Pattren->object() : nullptr;
        manager->decoratedGems = gemContainer();
    }
    setShown(NextButton, true);
    if (eng::Object* hand = handDecorationPanel.get()) {
        if (auto* panel = hand->getComponent<eng::ui::Panel>()) {
            // Made transparent while still hidden, so the hand does not flash at full strength
            // before the fade begins.
            panel->alpha = 0;
        } else if (auto* widget = hand->getComponent<eng::ui::Widget>()) {
            widget->alpha = 0;
        }
        hand->setActive(true);
        eng::ui::TweenAlpha::start(*hand, kFadeIn, 1);
        if (eng::Object* screen = hand->parent())
            world().sendMessage(*screen, "PlaceDecoratedNails", {editedNailOnly}, eng::Receiver::Required);
        else
            eng::logError("IsolatedFingerPanel: the hand content has no parent to place the design");
    } else {
        eng::logError("IsolatedFingerPanel: handDecorationPanel is not set; the design stays on the finger");
    }
    // The finger panel is hidden last, after the design has been passed on from the objects it
    // works with.
    setShown(currentPanel, false);
    hideShades();
}

void IsolatedFingerPanel::OnResetFingerClicked() {
    // Taps on the question must not paint the nail.
    DisablePigmara();
    if (GameNavigationController* nav = GameNavigationController::Instance())
        nav->PushPanel(GameState::FingerResetPopup);
}

// Empties the nail but keeps the container, ready for new gems. They vanish at the end of the
// frame; until then gemsOf leaves them out. Painting, switched off by OnResetFingerClicked, is not
// switched on again here.
void IsolatedFingerPanel::ResetFinger() {
    for (eng::Object* g : gemsOf(gemContainer())) world().destroy(*g);
    if (eng::ui::TextureWidget* layer = Pattren.get()) layer->clearTexture();
    if (Pigmara* engine = pigmaraing.get())
        engine->ReassignNailTexture();
    else
        eng::logError("IsolatedFingerPanel: pigmaraing is not set; the paint is not restarted");
}

// Unlike ResetFinger this removes the container itself, gems included, and at once, so
// gemContainer() cannot hand out the old one afterwards. The paint is not touched here.
void IsolatedFingerPanel::DiscardNail() {
    if (eng::Object* container = gemContainer()) world().destroyNow(*container);
    if (eng::ui::TextureWidget* layer = Pattren.get()) layer->clearTexture();
    hideShades();
}

}  // namespace varnique
