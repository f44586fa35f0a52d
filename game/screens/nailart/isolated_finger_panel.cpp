/*
 * Runs the editing of one nail: tabs switch between two brushes, gems and patterns, and named
 * messages from the buttons end in the handlers here. A nail's gem container is hung under this
 * panel, edited, and at the end handed to the GameManager, after which the hand screen is told to
 * place the design. The current gem lives in the GameManager, so other gem tools see the same one.
 * Undo is one list of steps: a paint step is only a marker for a stroke the painter itself keeps,
 * while any other step holds a snapshot of pattern and gems.
 */
#include "game/screens/nailart/isolated_finger_panel.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/core/check.hpp"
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
#include "game/core/sound_manager.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/nailart/cell_shake.hpp"
#include "game/screens/nailart/gem_spots.hpp"
#include "game/screens/nailart/nail_outline.hpp"

namespace varnique {

namespace {

void setShown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

// An index that matches no entry hides every list.
void showOnly(const std::vector<eng::Ref<eng::Object>>& lists, int shown) {
    for (int k = 0; k < static_cast<int>(lists.size()); ++k) setShown(lists[std::size_t(k)], k == shown);
}

// A gem destroyed at the end of this frame is already gone for the screen.
std::vector<eng::Object*> gemsOf(const eng::Object* container) {
    std::vector<eng::Object*> gems;
    if (container)
        for (eng::Object* g : container->children())
            if (!g->doomed()) gems.push_back(g);
    return gems;
}

// The gem being placed has to be left out: measured against its own footprint it would be at
// distance 0 and could not count as apart. Positions are local to the container, the space the
// spot search works in.
std::vector<GemFootprint> footprintsBut(const eng::Object* container, const eng::Object* but) {
    std::vector<GemFootprint> out;
    for (eng::Object* g : gemsOf(container))
        if (g != but) out.push_back({g->localPosition().xy(), gemHalf(*g)});
    return out;
}

// Gems on the hand are pictures only: a tap there opens the nail.
void setGemsTouchable(eng::Object& container, bool on) {
    for (eng::Object* g : container.children())
        if (auto* area = g->getComponent<eng::phys::TouchArea>()) area->setEnabled(on);
}

}  // namespace

// The strings are the names messages are sent by, odd spellings included, so one changed here must
// change at its senders too.
void IsolatedFingerPanel::registerHandlers(eng::Handlers<IsolatedFingerPanel>& h) {
    h.on("TableItemListner", &IsolatedFingerPanel::tableItemListner);
    h.on("BaseColorItemClicked", &IsolatedFingerPanel::baseColorItemClicked);
    h.on("ColorShadesItemClicked", &IsolatedFingerPanel::colorShadesItemClicked);
    h.on("OnItemClicked", &IsolatedFingerPanel::onItemClicked);
    h.on("EnablePigmaraScript", &IsolatedFingerPanel::enablePigmaraScript);
    h.on("DisablePigmara", &IsolatedFingerPanel::disablePigmara);
    h.on("EnableGridWrap", &IsolatedFingerPanel::enableGridWrap);
    h.on("OnBrushSizeClicked", &IsolatedFingerPanel::onBrushSizeClicked);
    h.on("OnFillClicked", &IsolatedFingerPanel::onFillClicked);
    h.on("OnUndoClicked", &IsolatedFingerPanel::onUndoClicked);
    h.on("ChangeGemContainerParent", &IsolatedFingerPanel::changeGemContainerParent);
    h.on("ApplyPattren", &IsolatedFingerPanel::applyPattren);
    h.on("OngemClicked", &IsolatedFingerPanel::ongemClicked);
    h.on("PutGemAt", &IsolatedFingerPanel::putGemAt);
    h.on("OnGemDropped", &IsolatedFingerPanel::onGemDropped);
    h.on("OnDeleteclicked", &IsolatedFingerPanel::onDeleteclicked);
    h.on("RemoveNailPattern", &IsolatedFingerPanel::removeNailPattern);
    h.on("ApplyDecoration", &IsolatedFingerPanel::applyDecoration);
    h.on("ApplyOnOne", &IsolatedFingerPanel::applyOnOne);
    h.on("OnResetFingerClicked", &IsolatedFingerPanel::onResetFingerClicked);
    h.on("ResetFinger", &IsolatedFingerPanel::resetFinger);
    h.on("DiscardNail", &IsolatedFingerPanel::discardNail);
    h.on("NoteNailBefore", &IsolatedFingerPanel::noteNailBefore);
    h.on("KeepNailChange", &IsolatedFingerPanel::keepNailChange);
    h.on("WearFinger", &IsolatedFingerPanel::wearFinger);
}

eng::TexturePtr IsolatedFingerPanel::load(const std::string& path) {
    return world().resources().loadTexture(path);
}

// Looked up on each call and not stored, so it follows when changeGemContainerParent() hangs
// another container here or discardNail() destroys the one in place.
eng::Object* IsolatedFingerPanel::gemContainer() const {
    eng::Object* parent = gemContainerParent.get();
    return parent ? parent->child(0) : nullptr;
}

void IsolatedFingerPanel::onCreate() {
    GameManager* manager = world().services().get<GameManager>();
    const std::string character = manager ? manager->character() : std::string();
    eng::ui::TextureWidget* finger = fingerTxt ? fingerTxt->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!finger) {
        eng::logError("IsolatedFingerPanel: fingerTxt has no texture widget; the finger is not shown");
    } else {
        finger->setTexture(load("Fingers/" + character));
        finger->makePixelPerfect();
    }
    setShown(visualCue, tab_ == 0 || tab_ == 1);
    setBrushSize(tab_ == 1 ? kFineBrush : kBroadBrush);
}

// Each opening starts with an empty undo list, no current gem and no gem waiting for a touch.
void IsolatedFingerPanel::onEnable() {
    forgetSteps();
    // A gem of the nail opened before is not this nail's: the gem buttons leave it alone.
    chooseGem(nullptr);
    waitingGem_ = nullptr;
    // Must come before enablePigmaraScript(), which does nothing until a colour has been chosen.
    loadColour();
    // Her first rub paints: the brush tabs open ready.
    if (tab_ == 0 || tab_ == 1) {
        enablePigmaraScript();
        setShown(visualCue, true);
    }
    refreshLooks();
}

void IsolatedFingerPanel::loadColour() {
    // Runs to its end once. The early returns below leave colourChosen_ false, so the next opening
    // or a tap on fill tries again.
    if (colourChosen_) return;
    GameManager* manager = world().services().get<GameManager>();
    if (!manager) return;
    // The painter may not have started yet the first time the screen shows.
    if (!manager->painter() && pigmaraing) manager->setPainter(pigmaraing.get());
    // The first family's bottle colour.
    if (manager->catalogue().colourFamilies.empty()) return;
    // First in the container's own order, which need not be the order the bottles are shown in.
    const std::string& first = manager->catalogue().colourFamilies.begin()->first;
    manager->setShadeColor(first, kFamilyShade);
    colourChosen_ = true;
    // Its bottle shows it is the one loaded.
    eng::Object* colours = subScrollViews.empty() ? nullptr : subScrollViews[0].get();
    if (auto* marks = colours ? colours->getComponent<ChoiceMarks>() : nullptr)
        marks->choose(colours->findDescendant(first));
}

// The looks are polled every frame, so a stroke, a gem chosen elsewhere or a deleted gem shows on
// the buttons without anyone having to report it.
void IsolatedFingerPanel::onLateUpdate() {
    refreshLooks();
}

void IsolatedFingerPanel::refreshLooks() {
    auto allow = [](const eng::Ref<eng::ui::Button>& b, bool on) {
        if (eng::ui::Button* button = b.get()) button->setInteractable(on);
    };
    allow(undoButton, canUndo());
    allow(removePatternButton, pattren && pattren->texture());
    const bool gemOnNail = gemHere() != nullptr;
    for (const eng::Ref<eng::ui::Button>& b : gemButtons) allow(b, gemOnNail);
    if (Pigmara* painter = engine()) {
        // The paint colour is in bytes and the widgets take 0 to 1: a channel of 51 becomes 0.2.
        // The tips stay opaque whatever the paint.
        const paint::Color c = painter->paintColor;
        for (const eng::Ref<eng::ui::Widget>& tip : brushTips)
            if (eng::ui::Widget* w = tip.get()) w->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
    }
    if (eng::Object* cells = gemCells.get()) {
        // Gems already doomed are not counted, so the list brightens as soon as one is on its way
        // out.
        const bool full = static_cast<int>(gemsOf(gemContainer()).size()) >= kMostGems;
        for (eng::Object* c : cells->children())
            for (eng::Object* part : c->children())
                if (auto* w = part->getComponent<eng::ui::Widget>();
                    w && part->name() != ChoiceMarks::kMarkName)
                    w->alpha = full ? kFullListAlpha : 1;
    }
}

// The current gem is shared through the manager and may belong to another nail or be doomed; only
// a living child of the open nail's container is returned.
eng::Object* IsolatedFingerPanel::gemHere() const {
    GameManager* manager = world().services().get<GameManager>();
    eng::Object* g = manager ? manager->currentGem() : nullptr;
    const eng::Object* container = gemContainer();
    return g && !g->doomed() && container && g->parent() == container ? g : nullptr;
}

void IsolatedFingerPanel::wearFinger(const std::string& path) {
    eng::ui::TextureWidget* finger = fingerTxt ? fingerTxt->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!finger) return;
    eng::TexturePtr picture = load(path);
    if (!picture) {
        eng::logWarning("IsolatedFingerPanel: no finger picture \"" + path + "\"; the finger stays as it is");
        return;
    }
    // The same picture again leaves the widget's size alone; only a new one is sized afresh.
    if (finger->texture() == picture) return;
    finger->setTexture(std::move(picture));
    finger->makePixelPerfect();
}

// The manager's painter comes first, if it is a Pigmara, and the panel's own stands in for it.
// Brush size, tip colour and fill go through here; the undo bookkeeping reads pigmaraing directly.
Pigmara* IsolatedFingerPanel::engine() const {
    GameManager* manager = world().services().get<GameManager>();
    if (auto* p = dynamic_cast<Pigmara*>(manager ? manager->painter() : nullptr)) return p;
    return pigmaraing.get();
}

void IsolatedFingerPanel::colourChosen() {
    // Set before the next call, which checks it and would otherwise leave painting off.
    colourChosen_ = true;
    enablePigmaraScript();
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

// Tabs 0 and 1 paint and share the first list, 2 holds the gems and 3 the patterns, so tab 2 shows
// list 1 and tab 3 shows list 2. A name that is no number from 0 to kTabs - 1 changes nothing.
void IsolatedFingerPanel::tableItemListner(const std::string& name) {
    int tab = 0;
    if (!ENG_VERIFY(readCellNumber(name, tab) && tab >= 0 && tab < kTabs,
                    "IsolatedFingerPanel: no tab \"" + name + "\""))
        return;
    tab_ = tab;
    // A gem waits for a touch only while the gems are out.
    if (tab_ != 2) waitingGem_ = nullptr;
    switch (tab_) {
        case 0:
        case 1:
            setShown(panningObject, false);
            showOnly(subScrollViews, 0);
            setBrushSize(kBroadBrush);
            hideShades();
            // Tab 1 differs from tab 0 only in ending on the fine brush.
            if (tab_ == 1) setBrushSize(kFineBrush);
            // A colour is always loaded: the hint finger over the nail invites a rub that paints, and
            // stays until the first dab hides it.
            enablePigmaraScript();
            setShown(visualCue, true);
            showPaintTools(true);
            break;
        case 2:
            disablePigmara();
            setShown(visualCue, false);
            showPaintTools(false);
            setShown(panningObject, true);
            showOnly(subScrollViews, 1);
            hideShades();
            break;
        case 3:
            disablePigmara();
            setShown(visualCue, false);
            showPaintTools(false);
            setShown(panningObject, false);
            showOnly(subScrollViews, 2);
            hideShades();
            break;
        default:
            break;
    }
}

void IsolatedFingerPanel::showPaintTools(bool brushes) {
    // The tools' parent stays active on every tab, since the undo button inside it could not show
    // under an inactive parent. With no undo button set, all the tools follow `brushes`.
    setShown(paintTools, true);
    // Undo stays in reach on every tab: gems and patterns are steps too.
    const eng::Object* undo = undoButton ? &undoButton->object() : nullptr;
    if (eng::Object* tools = paintTools.get())
        for (eng::Object* tool : tools->children())
            if (tool != undo) tool->setActive(brushes);
}

// Despite its name, `index` is the family's name: it picks the shade list of that name and is the
// key into the catalogue. For a family the catalogue lacks, the lists still switch but the loaded
// colour and the painting state stay.
void IsolatedFingerPanel::baseColorItemClicked(const std::string& index) {
    setShown(colorShadesGrid, true);
    for (const eng::Ref<eng::Object>& list : colorsShades)
        if (eng::Object* o = list.get()) o->setActive(o->name() == index);
    // The family's own bottle colour: a tapped colour always paints.
    GameManager* manager = world().services().get<GameManager>();
    if (!manager || !manager->catalogue().colourFamilies.contains(index)) return;
    manager->setShadeColor(index, kFamilyShade);
    colourChosen();
}

void IsolatedFingerPanel::colorShadesItemClicked(eng::Object* colorItem) {
    // Comes before the checks, so painting is switched on even when the cell cannot be read; the
    // colour loaded before is then the one that paints.
    colourChosen();
    if (!ENG_VERIFY(colorItem, "IsolatedFingerPanel: a shade was chosen without its cell")) return;
    // The cell itself knows only its number; the family is the name of the list it stands in.
    const eng::Object* list = colorItem->parent();
    const std::string family = list ? list->name() : std::string();
    GameManager* manager = world().services().get<GameManager>();
    if (!manager || !manager->catalogue().colourFamilies.contains(family)) return;
    int shade = 0;
    if (!ENG_VERIFY(
            readCellNumber(colorItem->name(), shade),
            "IsolatedFingerPanel: the shade cell \"" + colorItem->name() + "\" is not named by a number"))
        return;
    manager->setShadeColor(family, shade);
}

// One message serves the cells of every list, and the open tab decides what a tap means. The
// palette uses only the cell's number; gems and patterns load the picture at parent/item, so
// parent A and item 7 give A/7.
void IsolatedFingerPanel::onItemClicked(const std::string& itemName, const std::string& parentName) {
    const std::string path = parentName + "/" + itemName;
    switch (tab_) {
        case 0:
        case 1: {
            setShown(panningObject, false);
            int cell = 0;
            if (!ENG_VERIFY(readCellNumber(itemName, cell), "IsolatedFingerPanel: the palette cell \"" +
                                                                itemName + "\" is not named by a number"))
                return;
            // Both brushes read the palette the same way, so a cell paints the colour it shows.
            if (GameManager* manager = world().services().get<GameManager>())
                manager->setNailPolishColor(cell);
            colourChosen();
            break;
        }
        case 2:
            placeGem(path);
            break;
        case 3:
            setShown(panningObject, false);
            if (!screenTextures.empty() && screenTextures[0]) {
                eng::TexturePtr pattern = load(path);
                // Tapping the pattern already worn adds no step, so undo never seems to do
                // nothing. The step is taken before the texture changes, because undo has to bring
                // back the earlier look.
                if (pattern != screenTextures[0]->texture()) rememberNow();
                screenTextures[0]->setTexture(std::move(pattern));
            } else {
                eng::logError("IsolatedFingerPanel: there is no pattern layer to print on");
            }
            break;
        default:
            break;
    }
}

void IsolatedFingerPanel::enablePigmaraScript() {
    // Before the first colour is chosen the engine's default colour is not hers: painting waits.
    if (colourChosen_) setShown(pigmara, true);
}

void IsolatedFingerPanel::disablePigmara() {
    setShown(pigmara, false);
}

void IsolatedFingerPanel::onBrushSizeClicked(const std::string& size) {
    int radius = 0;
    // Zero is refused along with names that are no number, and the brush then keeps its size.
    if (!ENG_VERIFY(readCellNumber(size, radius) && radius > 0,
                    "IsolatedFingerPanel: no brush size \"" + size + "\""))
        return;
    setBrushSize(radius);
}

void IsolatedFingerPanel::onFillClicked() {
    Pigmara* painter = engine();
    if (!painter) return;
    // Fill may be the very first thing tapped, so a colour is loaded if none was chosen yet; after
    // that this call does nothing.
    loadColour();
    painter->fillWholeCanvas();
    // Painting is off on the gem and pattern tabs; the fill is uploaded at once all the same.
    painter->updateTexture();
    if (eng::Object* hint = painter->swipeTxt.get()) hint->setActive(false);
}

// Each paint marker in steps_ stands for one stroke kept by the painter. Were the two limits to
// differ, a marker could outlive its stroke and an undo would find nothing to take back.
static_assert(IsolatedFingerPanel::kUndoSteps == Pigmara::kUndoSteps, "the painter keeps as many steps");

// Brings the list up to date with the strokes begun since the last look at the painter's counter,
// one marker for each. Must run before any other step is added or taken, or the strokes would end
// up in the wrong place in the order.
void IsolatedFingerPanel::takePaintSteps() {
    Pigmara* painter = pigmaraing.get();
    if (!painter) return;
    const std::uint64_t begun = painter->stepsBegun();
    // Only the last ones can still be taken back; the painter forgets the same older ones.
    const std::uint64_t fresh = std::min<std::uint64_t>(begun - paintStepsSeen_, kUndoSteps);
    paintStepsSeen_ = begun;
    for (std::uint64_t k = 0; k < fresh; ++k) steps_.push_back({.paint = true, .look = {}});
    // Drops from the front, the oldest first: two over the limit, and the two oldest go.
    if (static_cast<int>(steps_.size()) > kUndoSteps) steps_.erase(steps_.begin(), steps_.end() - kUndoSteps);
}

// Empties both histories together. Markers left here without the painter's strokes, or strokes
// without markers, would make later undos miss their step. A look noted by noteNailBefore() is
// dropped too.
void IsolatedFingerPanel::forgetSteps() {
    steps_.clear();
    before_.reset();
    if (Pigmara* painter = pigmaraing.get()) {
        painter->forgetUndo();
        paintStepsSeen_ = painter->stepsBegun();
    }
}

// Being const, it cannot take in new strokes as takePaintSteps() does, so it also compares the
// counters. That lights the undo button right after a first stroke, before that stroke has its
// marker.
bool IsolatedFingerPanel::canUndo() const {
    if (!steps_.empty()) return true;
    const Pigmara* painter = pigmaraing.get();
    return painter && painter->stepsBegun() != paintStepsSeen_ && painter->undoStepsLeft() > 0;
}

// A snapshot of the pattern and of the gems in child order; paint is not part of it. The order
// matters, as restore() makes the gems again in the same order and chooses the last.
IsolatedFingerPanel::NailLook IsolatedFingerPanel::lookNow() const {
    NailLook look;
    if (const eng::ui::TextureWidget* layer = pattren.get()) look.pattern = layer->texture();
    for (const eng::Object* g : gemsOf(gemContainer())) {
        const auto* picture = g->getComponent<eng::ui::TextureWidget>();
        look.gems.push_back({g->name(), picture ? picture->texture() : nullptr, g->localPosition(),
                             g->localRotation(), picture ? picture->size : eng::Vec2{}});
    }
    return look;
}

void IsolatedFingerPanel::remember(NailLook look) {
    // Strokes painted before this change must lie under it in the list. After a stroke and then a
    // pattern, the first undo takes the pattern and the second the stroke.
    takePaintSteps();
    steps_.push_back({.paint = false, .look = std::move(look)});
    if (static_cast<int>(steps_.size()) > kUndoSteps) steps_.erase(steps_.begin());
}

// Puts back the pattern, then rebuilds the gems from the snapshot. The rebuilt gems are new
// objects, so pointers to the old ones must not be kept across this call.
void IsolatedFingerPanel::restore(const NailLook& look) {
    if (eng::ui::TextureWidget* layer = pattren.get()) {
        if (look.pattern)
            layer->setTexture(look.pattern);
        else
            layer->clearTexture();
    }
    eng::Object* container = gemContainer();
    if (!container) return;
    const NailLook now = lookNow();
    // When only the pattern differed, the gems stay the same objects, and the current and waiting
    // gem stay with them.
    if (now.gems == look.gems) return;
    waitingGem_ = nullptr;
    // Destroyed at once, so old and new gems do not stand in the container together. gemsOf()
    // returns its own list, which the loop can walk while the children go.
    for (eng::Object* g : gemsOf(container)) world().destroyNow(*g);
    eng::Object* last = nullptr;
    for (const GemLook& g : look.gems) {
        eng::Object* made = makeGem(*container, g.name, g.picture);
        if (!made) break;
        // makeGem() leaves the gem centred, unturned and at the template's size, so the remembered
        // values have to be set after it.
        made->setLocalPosition(g.position);
        made->setLocalRotation(g.rotation);
        if (auto* picture = made->getComponent<eng::ui::TextureWidget>()) picture->size = g.size;
        last = made;
    }
    chooseGem(last);
}

void IsolatedFingerPanel::onUndoClicked() {
    // A stroke made since the last step has no marker yet; without this call an older step would
    // be undone in its place.
    takePaintSteps();
    if (steps_.empty()) return;
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step.paint) {
        if (Pigmara* painter = pigmaraing.get()) {
            painter->doUndo();
            // Read again after the undo, so that whatever it did to the counter is not taken for a
            // new stroke.
            paintStepsSeen_ = painter->stepsBegun();
        }
    } else {
        restore(step.look);
    }
    refreshLooks();
}

// First half of a pair with keepNailChange(). However many changes fall between the two calls,
// they make a single step. A second note before the keep replaces the first.
void IsolatedFingerPanel::noteNailBefore() {
    before_ = lookNow();
}

void IsolatedFingerPanel::keepNailChange() {
    if (!before_) return;
    NailLook was = std::move(*before_);
    before_.reset();
    // A nail that ends up as it began adds no step. The note is cleared before this test, so a
    // repeated keep does nothing.
    if (!(was == lookNow())) remember(std::move(was));
}

void IsolatedFingerPanel::enableGridWrap(eng::Object* gridWrap) {
    eng::ui::WrapList* wrap = gridWrap ? gridWrap->getComponent<eng::ui::WrapList>() : nullptr;
    if (!ENG_VERIFY(wrap, "IsolatedFingerPanel: EnableGridWrap was given no wrap-around list")) return;
    wrap->setEnabled(true);
}

// Sets the manager's current gem and the preview together, so the two agree; null empties both.
// Without a preview widget the gem is still chosen.
void IsolatedFingerPanel::chooseGem(eng::Object* chosen) {
    if (GameManager* manager = world().services().get<GameManager>()) manager->setCurrentGem(chosen);
    eng::ui::TextureWidget* look = preview.get();
    if (!look) return;
    const eng::ui::TextureWidget* picture = chosen ? chosen->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!picture || !picture->texture()) {
        look->clearTexture();
        return;
    }
    // The preview loads the picture by the texture's name under Gems/, so a gem's texture must
    // carry the name of its file there.
    look->setTexture(load("Gems/" + picture->texture()->name()));
}

// Takes a nail's gem container over from wherever it hung and makes it the one being edited. Its
// transform is reset after the move, so that it sits exactly on the holder.
void IsolatedFingerPanel::changeGemContainerParent(eng::Object* container) {
    eng::Object* holder = gemContainerParent.get();
    if (!ENG_VERIFY(
            container && holder,
            "IsolatedFingerPanel: ChangeGemContainerParent needs a gem container and gemContainerParent"))
        return;
    container->setParent(holder, false);
    container->setLocalScale({1, 1, 1});
    container->setLocalPosition({0, 0, 0});
    container->setLocalRotation(0);
    // On the hand the gems do not take touches; here they have to be picked and dragged.
    setGemsTouchable(*container, true);
    waitingGem_ = nullptr;
    // No gem of another nail stays current: with none here, the gem buttons have nothing to change.
    std::vector<eng::Object*> gems = gemsOf(gemContainer());
    chooseGem(gems.empty() ? nullptr : gems.back());
    // The old snapshots describe another nail's gems, and undoing one here would build them on
    // this nail.
    forgetSteps();
}

// Sets the pattern the nail starts with, not a choice of hers, so no undo step is kept. Without a
// manager the layer is given no texture.
void IsolatedFingerPanel::applyPattren() {
    eng::ui::TextureWidget* layer = pattren.get();
    if (!layer) {
        eng::logError("IsolatedFingerPanel: there is no pattern layer to show the nail's pattern on");
        return;
    }
    GameManager* manager = world().services().get<GameManager>();
    layer->setTexture(manager ? manager->undecoratedPattern() : nullptr);
}

// Clones the template into the container and returns null when the template cannot be used. The
// result sits at the container's origin, so the caller has to give it its place and, if need be,
// its size.
eng::Object* IsolatedFingerPanel::makeGem(eng::Object& container, const std::string& name,
                                          const eng::TexturePtr& texture) {
    const eng::Object* source = gem.get();
    if (!source || !source->getComponent<eng::ui::TextureWidget>()) {
        eng::logError("IsolatedFingerPanel: the gem template is missing or shows no picture");
        return nullptr;
    }
    eng::Object& made = world().instantiate(*source, &container);
    made.setLocalPosition({0, 0, 0});
    made.setLocalRotation(0);
    made.setLocalScale({1, 1, 1});
    made.setName(name);
    auto* picture = made.getComponent<eng::ui::TextureWidget>();
    // Every gem starts at the size of the template's picture.
    picture->makePixelPerfect();
    made.setActive(true);
    // Set after the sizing. The other way round, each gem would start at the size of its own
    // picture.
    picture->setTexture(texture);
    return &made;
}

void IsolatedFingerPanel::shakeCell(const std::string& itemName) {
    // The sound plays even when the cell is not found, so the tap still gets an answer.
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playPopUpSound();
    eng::Object* cells = gemCells.get();
    eng::Object* c = cells ? cells->findChild(itemName) : nullptr;
    if (!c) return;
    auto* shake = c->getComponent<CellShake>();
    // Added the first time a cell has to shake and kept on it for later taps.
    if (!shake) shake = c->addComponent<CellShake>();
    shake->start();
}

// Makes the gem, shrinks it if need be, finds it a free spot, and leaves it waiting for putGemAt()
// to move it with the next touch.
void IsolatedFingerPanel::placeGem(const std::string& path) {
    setShown(panningObject, true);
    eng::Object* container = gemContainer();
    if (!container) {
        eng::logWarning("IsolatedFingerPanel: no gem container on the nail; the gem is not placed");
        return;
    }
    // The part after the last slash: A/7 gives 7. With no slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (static_cast<int>(gemsOf(container).size()) >= kMostGems) {
        // The list looks full; a tap on it says so instead of silence.
        eng::logInfo("IsolatedFingerPanel: the nail holds " + std::to_string(kMostGems) +
                     " gems already; no more are placed");
        shakeCell(name);
        return;
    }
    // Taken before the gem exists but recorded only once it was made, so a failed attempt leaves
    // no empty step.
    const NailLook was = lookNow();
    // Named by its picture, as the gem list names it.
    eng::Object* made = makeGem(*container, name, load(path));
    if (!made) return;
    remember(was);
    gemCreated_ = made;
    const NailOutline nail = outlineFor(*container, pattren.get());
    // Small enough that twelve stand apart on the nail.
    if (auto* picture = made->getComponent<eng::ui::TextureWidget>();
        picture && nail.region.w > 0 && picture->size.x > nail.region.w * kNewGemShare) {
        // One factor for both sides keeps the proportions. At most 60 wide, a gem of 80 by 40 gets
        // k = 0.75 and becomes 60 by 30. This comes before the spot is sought, which needs the
        // final size.
        const float k = nail.region.w * kNewGemShare / picture->size.x;
        picture->size = {std::floor(picture->size.x * k), std::floor(picture->size.y * k)};
    }
    // Seen at once beside the others; the next touch on the nail puts it there instead.
    // Towards the base of the nail, where gems usually sit, leaving its middle free to be touched.
    const eng::Vec2 from{nail.region.center().x, nail.region.y + nail.region.h * kFirstGemHeight};
    // The new gem is already a child of the container, so it is left out of the footprints. When
    // no spot is free, the search still returns one, so the gem is placed in any case.
    const eng::Vec2 spot =
        freeGemSpot(nail.region, from, gemHalf(*made), footprintsBut(container, made), nail.onNail);
    made->setLocalPosition({spot.x, spot.y, 0});
    waitingGem_ = made;
    chooseGem(made);
}

// `wanted` is in the space of the gem's container, and the gem must have a parent, which is read
// unchecked here; both callers test it first.
eng::Vec2 IsolatedFingerPanel::spotApart(const eng::Object& g, eng::Vec2 wanted) const {
    const eng::Object* container = g.parent();
    const NailOutline nail = outlineFor(*container, pattren.get());
    return gemSpotApart(wanted, nail.region, gemHalf(g), footprintsBut(container, &g), nail.onNail);
}

void IsolatedFingerPanel::putGemAt(float x, float y) {
    eng::Object* g = waitingGem_.get();
    eng::Object* container = gemContainer();
    // Between placing and touching, the gem may have been deleted or another nail's container
    // brought in; then the touch does nothing.
    if (!g || g->doomed() || !container || g->parent() != container) return;
    waitingGem_ = nullptr;
    // The touch comes in world space while gems are placed in the container's own, so it goes
    // through the inverse matrix.
    const eng::Vec2 wanted = container->worldMatrix().inverse().apply({x, y});
    const eng::Vec2 spot = spotApart(*g, wanted);
    // A gem that ends where it already stood adds no step.
    if (spot.x != g->localPosition().x || spot.y != g->localPosition().y) rememberNow();
    g->setLocalPosition({spot.x, spot.y, 0});
    chooseGem(g);
}

void IsolatedFingerPanel::onGemDropped(eng::Object* droppedGem) {
    if (!droppedGem || droppedGem->doomed() || !droppedGem->parent()) return;
    // The neighbours come from the gem's own parent, and when no spot fits, the drop position
    // itself comes back. No step is recorded here.
    const eng::Vec2 spot = spotApart(*droppedGem, droppedGem->localPosition().xy());
    droppedGem->setLocalPosition({spot.x, spot.y, 0});
}

void IsolatedFingerPanel::ongemClicked(eng::Object* clickedGem) {
    setShown(panningObject, true);
    if (!ENG_VERIFY(clickedGem, "IsolatedFingerPanel: OngemClicked was given no gem")) return;
    // Picking another gem puts the waiting one down where it is.
    waitingGem_ = nullptr;
    chooseGem(clickedGem);
}

void IsolatedFingerPanel::onDeleteclicked() {
    eng::Object* container = gemContainer();
    // Also ends the call when there is no container, so the parent test below cannot match a gem
    // without a parent against null.
    if (gemsOf(container).empty()) return;
    GameManager* manager = world().services().get<GameManager>();
    eng::Object* current = manager ? manager->currentGem() : nullptr;
    // Only a gem of the nail being edited is deleted here.
    if (current && current->parent() == container) {
        // Before the destruction, since the snapshot reads the gems still on the nail.
        rememberNow();
        world().destroyNow(*current);
    } else {
        eng::logInfo("IsolatedFingerPanel: the current gem is not on this nail; nothing is deleted");
    }
    std::vector<eng::Object*> left = gemsOf(container);
    // The last gem left becomes current, so repeated taps clear the nail from the newest child
    // back. This also happens when the current gem was on another nail.
    if (!left.empty()) {
        chooseGem(left.back());
    } else if (eng::ui::TextureWidget* look = preview.get()) {
        look->clearTexture();
    }
}

void IsolatedFingerPanel::removeNailPattern() {
    if (screenTextures.empty() || !screenTextures[0] || !screenTextures[0]->texture()) return;
    rememberNow();
    screenTextures[0]->clearTexture();
}

void IsolatedFingerPanel::applyDecoration() {
    apply(false);
}

void IsolatedFingerPanel::applyOnOne() {
    apply(true);
}

// Both apply buttons end here and differ only in the flag passed on with PlaceDecoratedNails. The
// steps go first, as the finished nail cannot be undone from this panel.
void IsolatedFingerPanel::apply(bool editedNailOnly) {
    waitingGem_ = nullptr;
    forgetSteps();
    // Back on the hand, its gems are out of the gem buttons' reach.
    chooseGem(nullptr);
    if (GameManager* manager = world().services().get<GameManager>()) {
        // The nail, pattern and gem container are handed over before the message below is sent, so
        // they are in the manager when the hand screen is asked to place them.
        manager->setDecoratedNail(nailPanelTexture ? &nailPanelTexture->object() : nullptr,
                                  pattren ? &pattren->object() : nullptr, gemContainer());
    }
    setShown(nextButton, true);
    if (eng::Object* hand = handDecorationPanel.get()) {
        if (auto* panel = hand->getComponent<eng::ui::Panel>()) {
            // Made transparent before it is activated, so the hand does not flash at full strength
            // before the fade to 1 begins.
            panel->alpha = 0;
        } else if (auto* widget = hand->getComponent<eng::ui::Widget>()) {
            widget->alpha = 0;
        }
        hand->setActive(true);
        eng::ui::TweenAlpha::start(*hand, kFadeIn, 1);
        if (eng::Object* screen = hand->parent())
            world().messages().send(*screen, "PlaceDecoratedNails", {editedNailOnly},
                                    eng::Receiver::Required);
        else
            eng::logError("IsolatedFingerPanel: the hand content has no parent to place the design");
    } else {
        eng::logError("IsolatedFingerPanel: handDecorationPanel is not set; the design stays on the finger");
    }
    setShown(currentPanel, false);
    hideShades();
}

void IsolatedFingerPanel::onResetFingerClicked() {
    // Taps on the question must not paint the nail.
    disablePigmara();
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::FingerResetPopup);
}

// Clears gems, pattern and paint but keeps the gem container, so the nail can be decorated again
// straight away. The steps are forgotten, so a reset cannot be undone.
void IsolatedFingerPanel::resetFinger() {
    forgetSteps();
    // These gems last until the end of the frame, but gemsOf() skips them at once, so the nail
    // already counts as empty.
    for (eng::Object* g : gemsOf(gemContainer())) world().destroy(*g);
    if (eng::ui::TextureWidget* layer = pattren.get()) layer->clearTexture();
    if (Pigmara* engine = pigmaraing.get())
        engine->reassignNailTexture();
    else
        eng::logError("IsolatedFingerPanel: pigmaraing is not set; the paint is not restarted");
}

void IsolatedFingerPanel::discardNail() {
    forgetSteps();
    // Comes before the container is destroyed, so the manager does not keep pointing at a gem that
    // goes with it.
    chooseGem(nullptr);
    // The container goes together with its gems; the next nail brings its own through
    // changeGemContainerParent().
    if (eng::Object* container = gemContainer()) world().destroyNow(*container);
    if (eng::ui::TextureWidget* layer = pattren.get()) layer->clearTexture();
    hideShades();
}

}  // namespace varnique
