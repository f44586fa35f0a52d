/*
 * Runs the screen on which a hand is dressed: a category is opened, an item in it is tapped, and
 * the choice goes straight to the hand or, for a ring, waits for a finger. A tapped nail is handed
 * to the finger screen for painting, and its design comes back through `placeDecoratedNails`. Each
 * lasting change ends in `keepHand`, which stores the whole hand, and `onCreate` puts a stored
 * hand back. The Next button turns the screen into a photo view, which the back key undoes and the
 * home and next-character buttons leave.
 */
#include "game/screens/decoration/hand_decoration_panel.hpp"

#include <charconv>

#include "engine/core/check.hpp"
#include "engine/core/log.hpp"
#include "engine/core/png.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/touch_area.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/tween.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/catalogue/cell_number.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/game_navigation_controller.hpp"
#include "game/core/sound_manager.hpp"
#include "game/fx/emit_shine_particles.hpp"
#include "game/paint/pigmara.hpp"
#include "game/screens/decoration/choice_marks.hpp"
#include "game/screens/menus/rate_script.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"

namespace varnique {

namespace {

void setShown(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

template <class T>
T* element(const std::vector<eng::Ref<T>>& list, int k) {
    // Gives null both for an index outside the list and for an entry whose object is gone, so
    // callers need one check only.
    return k >= 0 && k < static_cast<int>(list.size()) ? list[std::size_t(k)].get() : nullptr;
}

eng::ui::TextureWidget* widgetOf(const eng::Ref<eng::Object>& o) {
    return o ? o->getComponent<eng::ui::TextureWidget>() : nullptr;
}

// The nail's holder is scaled to its nail, so the container sits in it as on the enlarged nail. Its
// gems are pictures only there: a tap on them opens the nail.
void placeGemContainer(eng::Object& container, eng::Object& holder) {
    // The container arrives with the position, scale and rotation it had elsewhere. Putting them
    // all back to neutral leaves the holder's scale as the only one between gem and nail, which
    // `restoreGems` counts on.
    container.setParent(&holder, false);
    container.setLocalScale({1, 1, 1});
    container.setLocalPosition({0, 0, 0});
    container.setLocalRotation(0);
    for (eng::Object* g : container.children())
        if (auto* area = g->getComponent<eng::phys::TouchArea>()) area->setEnabled(false);
}

void navigateTo(eng::World& w, GameState state) {
    if (GameNavigationController* nav = w.services().get<GameNavigationController>())
        nav->popMenuToState(state);
}

}  // namespace

void HandDecorationPanel::registerHandlers(eng::Handlers<HandDecorationPanel>& h) {
    // Handlers are found by these strings. Two of them, "ShowMyParticles" and "OnButtonEnable",
    // are also used by the delayed calls in this class, so a name must be changed in both places.
    h.on("TableItemListner", &HandDecorationPanel::tableItemListner);
    h.on("OnItemClicked", &HandDecorationPanel::onItemClicked);
    h.on("FingerListner", &HandDecorationPanel::fingerListner);
    h.on("RemoveRings", &HandDecorationPanel::removeRings);
    h.on("RemoveBackground", &HandDecorationPanel::removeBackground);
    h.on("ResetHand", &HandDecorationPanel::resetHand);
    h.on("OnNextButtonClicked", &HandDecorationPanel::onNextButtonClicked);
    h.on("ShowMyParticles", &HandDecorationPanel::showMyParticles);
    h.on("OnShareButtonClicked", &HandDecorationPanel::onShareButtonClicked);
    h.on("OnButtonEnable", &HandDecorationPanel::onButtonEnable);
    h.on("OnClickHomeButton", &HandDecorationPanel::onClickHomeButton);
    h.on("NextCharacterClicked", &HandDecorationPanel::nextCharacterClicked);
    h.on("NavigateToSelection", &HandDecorationPanel::navigateToSelection);
    h.on("MorefunButtonClicked", &HandDecorationPanel::morefunButtonClicked);
    h.on("EnableGridWrap", &HandDecorationPanel::enableGridWrap);
    h.on("NailListner", &HandDecorationPanel::nailListner);
    h.on("SetNailNumber", &HandDecorationPanel::setNailNumber);
    h.on("PlaceDecoratedNails", &HandDecorationPanel::placeDecoratedNails);
    h.on("CloseNailUnapplied", &HandDecorationPanel::closeNailUnapplied);
}

eng::TexturePtr HandDecorationPanel::load(const std::string& path) {
    return world().resources().loadTexture(path);
}

void HandDecorationPanel::onCreate() {
    GameManager* manager = world().services().get<GameManager>();
    const std::string character = manager ? manager->character() : std::string();
    eng::ui::TextureWidget* hand = handTxt ? handTxt->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (!hand) {
        eng::logError("HandDecorationPanel: handTxt has no texture widget; the hand is not shown");
    } else {
        hand->setTexture(load("SkinShades/" + character));
        hand->makePixelPerfect();
    }
    if (eng::ui::TextureWidget* outfit = widgetOf(outfitTxt)) {
        // No character chosen (a screen opened on its own) wears nothing.
        outfit->setTexture(character.empty() ? nullptr : load("SkinShades/Outfit" + character));
        outfit->makePixelPerfect();
    }
    // A hand kept for another character is left alone: its rings and paint belong to that one. The
    // check comes after the bare hand is set up, so the kept choices go on top of it.
    if (std::optional<KeptHand> kept = kept_hand::load(world()); kept && kept->character == character) {
        restoreHand(*kept);
        eng::logInfo("Kept hand: the hand of character " + character + " is back");
    }
    world().resources().releaseUnused();
}

void HandDecorationPanel::onLateUpdate() {
    // Looked at each frame, so the button follows the rings whichever way they were put on or
    // taken off.
    refreshButtons();
}

void HandDecorationPanel::refreshButtons() {
    if (eng::ui::Button* b = removeRingsButton.get()) {
        bool rings = false;
        for (const eng::Ref<eng::ui::TextureWidget>& slot : fingerContainer)
            rings = rings || (slot && slot->texture());
        b->setInteractable(rings);
    }
}

void HandDecorationPanel::tableItemListner(const std::string& name) {
    int category = 0;
    // The name is a number used as an index into the lists, so it is checked before anything is
    // shown or `category_` changes. A bad one leaves the open list open.
    if (!ENG_VERIFY(readCellNumber(name, category) && category >= 0 &&
                        category < static_cast<int>(subScrollViews.size()),
                    "HandDecorationPanel: no category \"" + name + "\""))
        return;
    setShown(subItemsGrid, true);
    // Remembered because `onItemClicked` gets only the names of the item and its parent; this
    // number decides what the item is.
    category_ = category;
    if (category_ == 0) setShown(visualCue1, false);
    setShown(subScrollViews[std::size_t(category_)], true);
    for (int k = 0; k < static_cast<int>(subScrollViews.size()); ++k)
        if (k != category_) setShown(subScrollViews[std::size_t(k)], false);
}

void HandDecorationPanel::onItemClicked(std::string itemName, std::string parentName) {
    // The same "folder/item" form is what `markChosen` later takes apart, so the two must stay
    // alike.
    const std::string path = parentName + "/" + itemName;
    // The numbers are positions in `subScrollViews`: 0 is the nail shape, 1 the skin, 2 a ring, 3
    // the background. Reordering the lists means reordering these cases.
    switch (category_) {
        case 0:
            applyShape(load(path));
            if (eng::Object* hint = nailsGuid.get(); hint && !hint->activeInHierarchy()) {
                hint->setActive(true);
                setShown(visualCue2, false);
            }
            keepHand();
            break;
        case 1:
            if (screenTextures.size() > 1 && screenTextures[1]) screenTextures[1]->setTexture(load(path));
            keepHand();
            break;
        case 2:
            pointAtAFingerWithoutARing();
            setShown(guid, true);
            // A ring only waits here. Nothing is put on or stored until `fingerListner` learns
            // which finger it is for, and the same ring can then go on several fingers in turn.
            tempitemName_ = std::move(itemName);
            tempParentName_ = std::move(parentName);
            break;
        case 3:
            if (!screenTextures.empty() && screenTextures[0]) screenTextures[0]->setTexture(load(path));
            keepHand();
            break;
        default:
            break;
    }
}

void HandDecorationPanel::applyShape(const eng::TexturePtr& shape) {
    // The enlarged nail takes the shape together with the five small ones, so a design is painted
    // inside the outline it will have on the hand.
    if (eng::ui::Panel* enlarged = paintNailPanel.get()) enlarged->setClipTexture(shape);
    for (int k = 0; k < 5; ++k) {
        eng::ui::TextureWidget* nail = element(nailContainer, k);
        // The clip sits on the nail's parent, not on the nail. A nail without such a parent is
        // reported and passed over, and the others still get the shape.
        eng::Object* holder = nail ? nail->object().parent() : nullptr;
        eng::ui::Panel* clip = holder ? holder->getComponent<eng::ui::Panel>() : nullptr;
        if (!clip) {
            eng::logError("HandDecorationPanel: nail " + std::to_string(k) +
                          " is not inside a clipping panel");
            continue;
        }
        clip->setClipTexture(shape);
    }
}

// The hint never stands by the ring she just placed: a bare finger, the middle one first, or, all
// five dressed, another than the one tapped last.
void HandDecorationPanel::pointAtAFingerWithoutARing() {
    if (fingerHints.empty()) return;
    auto bare = [&](int k) {
        const eng::ui::TextureWidget* slot = element(fingerContainer, k);
        // A missing slot does not count as bare: a ring could not be put there.
        return slot && !slot->texture();
    };
    int chosen = -1;
    // With rings on fingers 2 and 3 the first bare one in this order is 1, so the hint goes there.
    for (int k : {2, 3, 1, 4, 0})
        if (k < int(fingerHints.size()) && bare(k)) {
            chosen = k;
            break;
        }
    // With all five dressed and finger 2 tapped last, 2 is passed over and the hint goes to 3.
    if (chosen < 0)
        for (int k : {2, 3, 1, 4, 0})
            if (k < int(fingerHints.size()) && k != fingerNumber_) {
                chosen = k;
                break;
            }
    // Every hint is set, not just the chosen one, so the hint of an earlier turn goes away. If
    // none was chosen, all are hidden.
    for (int k = 0; k < int(fingerHints.size()); ++k) setShown(fingerHints[std::size_t(k)], k == chosen);
}

void HandDecorationPanel::fingerListner(const std::string& fingerName) {
    // The photo view also switches the touch areas off, but this handler can be called by name as
    // well.
    if (finished_) return;
    setShown(guid, false);
    int finger = 0;
    if (!readCellNumber(fingerName, finger) || finger < 0 ||
        finger >= static_cast<int>(fingerContainer.size())) {
        eng::logError("HandDecorationPanel: no ring slot for the finger \"" + fingerName + "\"");
        return;
    }
    // Kept for the next hint too, which avoids the finger tapped last when all are dressed.
    fingerNumber_ = finger;
    // Before any ring is chosen the path names nothing, which clears the slot.
    if (eng::ui::TextureWidget* slot = fingerContainer[std::size_t(fingerNumber_)].get())
        slot->setTexture(load(tempParentName_ + "/" + tempitemName_));
    refreshButtons();
    keepHand();
}

void HandDecorationPanel::removeRings() {
    for (const eng::Ref<eng::ui::TextureWidget>& ring : fingerContainer)
        if (eng::ui::TextureWidget* slot = ring.get()) slot->clearTexture();
    // Stored at once, so the removed rings do not come back with the kept hand.
    keepHand();
}

void HandDecorationPanel::removeBackground() {
    if (!screenTextures.empty() && screenTextures[0]) screenTextures[0]->setTexture(load(kPlainBackground));
    // The plain background is none of the list's.
    for (const eng::Ref<eng::Object>& list : subScrollViews)
        if (eng::Object* cells = list ? list->findDescendant("Backgrounds") : nullptr)
            if (auto* marks = cells->getComponent<ChoiceMarks>()) marks->clear();
    keepHand();
}

void HandDecorationPanel::resetHand() {
    // Only the question is opened here; the hand itself is not changed.
    if (GameNavigationController* nav = world().services().get<GameNavigationController>())
        nav->pushPanel(GameState::HandResetPopup);
}

// The fingers and the nails of the hand: what takes a ring and what opens a nail.
void HandDecorationPanel::setHandTouchable(bool on) {
    // A ring slot is touched through its parent, the finger, while a nail carries its touch area
    // itself. An object without one is passed over.
    auto touchOf = [](eng::Object* o) { return o ? o->getComponent<eng::phys::TouchArea>() : nullptr; };
    for (const auto& slot : fingerContainer)
        if (auto* area = touchOf(slot ? slot->object().parent() : nullptr)) area->setEnabled(on);
    for (const auto& nail : nailContainer)
        if (auto* area = touchOf(nail ? &nail->object() : nullptr)) area->setEnabled(on);
}

void HandDecorationPanel::onNextButtonClicked() {
    // The photo view is the finished hand: nothing on it takes a ring or opens a nail any more.
    finished_ = true;
    setHandTouchable(false);
    // Only what is showing now goes on this list, so `closePhotoView` brings back exactly that. A
    // list that was already closed stays closed.
    hiddenForPhoto_.clear();
    for (const eng::Ref<eng::Object>& item : itemsToTurnOff)
        if (eng::Object* o = item.get(); o && o->activeSelf()) {
            o->setActive(false);
            hiddenForPhoto_.push_back(item);
        }
    setShown(nextBtn, false);
    setShown(photoPanel, true);
    // The moment from which `leavePhotoView` measures how long the photo view has been up.
    photoShownAt_ = world().clock().time;
    invoke("ShowMyParticles", kShineDelay);
}

// Her moment comes first: the rating is offered once a run as she leaves the photo view, and only
// once the photo view has been hers alone for a while.
void HandDecorationPanel::leavePhotoView(GameState to) {
    GameManager* manager = world().services().get<GameManager>();
    // `finished_` is tested first because the time shown means something only while the photo view
    // is open.
    const bool herMomentOver = finished_ && world().clock().time - photoShownAt_ >= kRatingNotBefore;
    if (manager && herMomentOver && !manager->ratingOffered() &&
        world().settings().getInt(RateScript::kRateDoneKey, 0) == 0) {
        // Noted before the offer is made, so a second way out in the same run goes straight on.
        manager->noteRatingOffered();
        RateScript::offerOnTheWayTo(world(), to);
        // No navigation of our own on this path: the rating is given the destination, and going
        // there from here as well would navigate past it.
        return;
    }
    navigateTo(world(), to);
}

void HandDecorationPanel::showMyParticles() {
    if (EmitShineParticles* shine = world().services().find<EmitShineParticles>())
        shine->emitTheParticles();
    else
        eng::logWarning("HandDecorationPanel: the scene has no shine effect");
}

void HandDecorationPanel::onShareButtonClicked() {
    if (ScreenshotSharer* sharer = world().services().get<ScreenshotSharer>()) sharer->onShare();
    setShown(finalButtons, false);
    setShown(logos, true);
    // The logos take the place of the buttons until this delayed call swaps them back.
    invoke("OnButtonEnable", kButtonsBackDelay);
}

void HandDecorationPanel::onButtonEnable() {
    setShown(finalButtons, true);
    setShown(logos, false);
}

void HandDecorationPanel::onClickHomeButton() {
    world().resources().releaseUnused();
    // Unlike the way to the next character, this one does not drop the kept hand, so the same hand
    // can be restored later.
    leavePhotoView(GameState::MainMenu);
}

void HandDecorationPanel::nextCharacterClicked() {
    // The finished hand stays in the photo only; the next character starts a fresh one.
    kept_hand::drop(world());
    leavePhotoView(GameState::SelectionScene);
}

void HandDecorationPanel::navigateToSelection() {
    nextCharacterClicked();
}

void HandDecorationPanel::morefunButtonClicked() {
    if (GameManager* manager = world().services().get<GameManager>()) manager->showMoreApps();
}

void HandDecorationPanel::enableGridWrap(eng::Object* gridWrap) {
    eng::ui::WrapList* wrap = gridWrap ? gridWrap->getComponent<eng::ui::WrapList>() : nullptr;
    if (!ENG_VERIFY(wrap, "HandDecorationPanel: EnableGridWrap was given no wrap-around list")) return;
    wrap->setEnabled(true);
}

bool HandDecorationPanel::nailNumber(const std::string& text, int& k) const {
    // `k` is written by the parsing even when the range check then fails, so callers must not use
    // it after a false result.
    return ENG_VERIFY(readCellNumber(text, k) && k >= 0 && k < 5,
                      "HandDecorationPanel: no nail \"" + text + "\"");
}

void HandDecorationPanel::nailListner(const std::string& nailObject, eng::Object* nailTex) {
    if (finished_) return;
    if (SoundManager* sound = world().services().get<SoundManager>()) sound->playButtonClickSound();
    int k = 0;
    if (!nailNumber(nailObject, k)) return;
    // Looked up before anything is changed, so a missing finger screen leaves the hand showing and
    // usable.
    eng::Object* finger = isolatedFingerScene.get();
    if (!finger) {
        eng::logError("HandDecorationPanel: isolatedFingerScene is not set; the nail cannot be opened");
        return;
    }
    GameManager* manager = world().services().get<GameManager>();
    if (manager) {
        eng::ui::TextureWidget* pattern = element(pattrenTexture, k);
        // A nail without a pattern hands over null, which replaces the pattern of a nail opened
        // before.
        manager->setUndecoratedPattern(pattern ? pattern->texture() : nullptr);
    }
    // Made transparent before it is switched on, so the finger does not flash at full strength
    // before the fade begins.
    if (auto* fade = finger->getComponent<eng::ui::Panel>()) fade->alpha = 0;
    finger->setActive(true);
    eng::ui::TweenAlpha::start(*finger, kFingerFadeIn, 1);
    setShown(completePanelThings, false);
    // The enlarged finger wears the hand's skin: its own, or the plain shade she chose.
    if (const eng::ui::TextureWidget* skin = element(screenTextures, 1); skin && skin->texture())
        if (auto* screen = finger->getComponent<IsolatedFingerPanel>())
            screen->wearFinger("Fingers/" + skin->texture()->name());
    // The finger screen works on a copy of the nail's gems; the hand keeps its own until the
    // design is applied, so leaving the nail unapplied loses nothing.
    if (eng::Object* holder = element(gemParent, k); holder && holder->childCount() > 0) {
        // The holder's first child is its gem container. The copy is made under the same holder,
        // and the finger screen is then told to take it over.
        eng::Object& editing = world().instantiate(*holder->child(0), holder);
        world().messages().send(*finger, "ChangeGemContainerParent", {eng::Ref<eng::Object>(&editing)});
    }
    const eng::ui::TextureWidget* paint = nailTex ? nailTex->getComponent<eng::ui::TextureWidget>() : nullptr;
    if (Pigmara* painter = nailPainter.get())
        painter->assignNailTexture(paint ? paint->texture() : nullptr);
    else
        eng::logError("HandDecorationPanel: nailPainter is not set; the nail's paint is not taken over");
    // Remembers which nail is open; `placeDecoratedNails` asks the manager for this number when
    // the design is for one nail.
    setNailNumber(nailObject);
    // Sent last, when the manager has the pattern and the nail number and the painter has the
    // paint.
    world().messages().send(*finger, "ApplyPattren");
}

void HandDecorationPanel::setNailNumber(const std::string& nailNumber) {
    int k = 0;
    // Checked here again because this is a handler of its own, not only a step of `nailListner`.
    // The parameter hides the method `nailNumber`, so that helper cannot be called by its plain
    // name here.
    if (!ENG_VERIFY(readCellNumber(nailNumber, k) && k >= 0 && k < 5,
                    "HandDecorationPanel: no nail \"" + nailNumber + "\""))
        return;
    if (GameManager* manager = world().services().get<GameManager>()) manager->setTappedNail(k);
    setShown(nailsGuid, false);
}

// The old texture goes before its replacement comes, so two never live side by side.
void HandDecorationPanel::paintNail(int k, const eng::TexturePtr& paint, bool releaseBetween) {
    eng::ui::TextureWidget* nail = element(nailTexture, k);
    if (!nail) return;
    // Tested before the clearing below: with nothing to put in its place, the nail's own paint
    // must stay.
    if (!paint) {
        eng::logWarning("HandDecorationPanel: the finger screen showed no paint; nail " + std::to_string(k) +
                        " keeps its own");
        return;
    }
    nail->clearTexture();
    if (releaseBetween) world().resources().releaseUnused();
    // Each nail gets its own copy, so the finger screen can clear or repaint its layer without
    // touching the hand, and five nails painted alike can still be changed one by one.
    nail->setTexture(paint->clone(paint->name()));
}

// No pattern on the finger is no pattern on the nail: one removed or reset there is gone here too.
void HandDecorationPanel::patternNail(int k, const eng::TexturePtr& pattern, bool releaseBetween) {
    eng::ui::TextureWidget* layer = element(pattrenTexture, k);
    if (!layer) return;
    // Here, unlike in `paintNail`, the clearing comes before the test for null. The pattern itself
    // is shared rather than copied.
    layer->clearTexture();
    if (releaseBetween) world().resources().releaseUnused();
    if (pattern) layer->setTexture(pattern);
}

// Brings the finished design back to the hand. For one nail the edited gem container is moved
// over; for all five, each nail gets a copy and the edited one is destroyed. In both cases the
// finger screen's layers are cleared only after the nails have taken what they need, and the hand
// is stored last.
void HandDecorationPanel::placeDecoratedNails(bool paintOne) {
    setShown(isolatedFingerScene, false);
    setShown(completePanelThings, true);
    GameManager* manager = world().services().get<GameManager>();
    if (!manager) return;
    eng::ui::TextureWidget* paintLayer = widgetOf(manager->decoratedNail());
    eng::ui::TextureWidget* patternLayer = widgetOf(manager->decoratedPattern());
    const eng::TexturePtr paint = paintLayer ? paintLayer->texture() : nullptr;
    const eng::TexturePtr pattern = patternLayer ? patternLayer->texture() : nullptr;
    eng::Ref<eng::Object> gems = manager->decoratedGems();
    // Gems a reset dooms for the end of this frame are gone already: no copy brings them back.
    if (eng::Object* edited = gems.get()) {
        // Gathered first and destroyed afterwards, since destroying a child while walking the list
        // would change the list being walked.
        std::vector<eng::Object*> doomed;
        for (eng::Object* g : edited->children())
            if (g->doomed()) doomed.push_back(g);
        for (eng::Object* g : doomed) world().destroyNow(*g);
    }

    if (paintOne) {
        const int k = manager->tappedNail();
        if (!ENG_VERIFY(k >= 0 && k < 5,
                        "HandDecorationPanel: no nail " + std::to_string(k) + " to place the design on"))
            return;
        paintNail(k, paint, false);
        if (paintLayer) paintLayer->clearTexture();
        // Paint and pattern are done one after the other with a release after each, so the
        // textures replaced by the first step can go before the second.
        world().resources().releaseUnused();
        patternNail(k, pattern, false);
        if (patternLayer) patternLayer->clearTexture();
        world().resources().releaseUnused();
        if (gems) {
            if (eng::Object* holder = element(gemParent, k); !holder) {
                eng::logError("HandDecorationPanel: nail " + std::to_string(k) +
                              " has no place for its gems");
            } else {
                // A copy of the list, for the same reason as above. The edited container may
                // already be a child of this holder, so it is spared.
                std::vector<eng::Object*> old = holder->children();
                for (eng::Object* o : old)
                    if (o != gems.get()) world().destroyNow(*o);
                placeGemContainer(*gems, *holder);
            }
        }
        keepHand();
        return;
    }

    for (int k = 0; k < 5; ++k) {
        paintNail(k, paint, true);
        patternNail(k, pattern, true);
        eng::Object* holder = element(gemParent, k);
        // Missing gems or a missing holder skip only the gems; this nail's paint and pattern are
        // already in place.
        if (!gems || !holder) continue;
        while (holder->childCount() > 0) world().destroyNow(*holder->child(0));
        eng::Object& copy = world().instantiate(*gems, holder);
        copy.setName("GemContainer");
        placeGemContainer(copy, *holder);
    }
    if (gems) world().destroyNow(*gems);
    if (paintLayer) paintLayer->clearTexture();
    if (patternLayer) patternLayer->clearTexture();
    // One store after all five nails, not one for each.
    keepHand();
}

// Undoes the topmost thing first: an open nail, then the photo view. True means the key was used
// up here; false leaves it to the caller.
bool HandDecorationPanel::takeBackKey() {
    if (eng::Object* finger = isolatedFingerScene.get(); finger && finger->activeInHierarchy()) {
        closeNailUnapplied();
        return true;
    }
    if (!finished_) return false;
    closePhotoView();
    return true;
}

// The photo view undone: the same hand, its tools back, nothing stored anew (nothing changed).
void HandDecorationPanel::closePhotoView() {
    finished_ = false;
    // Both delayed calls may still be waiting. Without this the shine could start over a hand that
    // is being dressed again.
    cancelInvoke("ShowMyParticles");
    cancelInvoke("OnButtonEnable");
    // Called directly because the waiting call was just cancelled: left in the middle of sharing,
    // the logos would otherwise stay and the final buttons be missing next time.
    onButtonEnable();
    setShown(photoPanel, false);
    setShown(nextBtn, true);
    for (const eng::Ref<eng::Object>& item : hiddenForPhoto_) setShown(item, true);
    hiddenForPhoto_.clear();
    setHandTouchable(true);
}

void HandDecorationPanel::closeNailUnapplied() {
    eng::Object* finger = isolatedFingerScene.get();
    if (!finger) return;
    // The finger screen drops its working copy; the hand's own nail was never touched.
    world().messages().send(*finger, "DiscardNail", {}, eng::Receiver::Optional);
    finger->setActive(false);
    if (eng::Object* content = completePanelThings.get()) {
        // The hand's content may have been left faded, so it is made fully visible before it is
        // shown.
        if (auto* panel = content->getComponent<eng::ui::Panel>()) panel->alpha = 1;
        content->setActive(true);
    }
}

// Describes the hand by the resource paths of its pictures, and by PNG data for paint that has no
// path. An empty path means nothing was chosen there, and `restoreHand` passes over it.
KeptHand HandDecorationPanel::captureHand() {
    KeptHand kept;
    GameManager* manager = world().services().get<GameManager>();
    kept.character = manager ? manager->character() : std::string();
    const eng::Resources& res = world().resources();
    auto pathOf = [&](const eng::ui::TextureWidget* w) {
        return w && w->texture() ? res.pathOf(w->texture().get()) : std::string();
    };
    // The first nail speaks for all, since `applyShape` gives the five the same shape.
    if (eng::ui::TextureWidget* nail = element(nailContainer, 0))
        if (eng::Object* holder = nail->object().parent())
            if (auto* clip = holder->getComponent<eng::ui::Panel>())
                kept.shape = res.pathOf(clip->clipTexture().get());
    kept.skin = pathOf(element(screenTextures, 1));
    kept.background = pathOf(element(screenTextures, 0));
    for (int k = 0; k < 5; ++k) kept.rings[std::size_t(k)] = pathOf(element(fingerContainer, k));
    for (int k = 0; k < 5; ++k) {
        KeptNail& nail = kept.nails[std::size_t(k)];
        if (eng::ui::TextureWidget* paint = element(nailTexture, k); paint && paint->texture()) {
            const eng::Texture& t = *paint->texture();
            nail.paintPicture = res.pathOf(&t);
            // Paint that came from a picture has a path and needs no pixels stored. Only a texture
            // without one is encoded.
            if (nail.paintPicture.empty()) {
                // A painted nail is encoded again only when its pixels changed.
                EncodedPaint& cache = encodedPaint_[std::size_t(k)];
                // The id tells another texture, the version tells changed pixels in the same one.
                // After a new ring, for example, no nail has changed and all five reuse their PNG
                // data.
                if (cache.id != t.id() || cache.version != t.version() || cache.png.empty())
                    cache = {t.id(), t.version(), eng::encodePng(eng::imageFromTexture(t))};
                nail.paint = cache.png;
            }
        }
        nail.pattern = pathOf(element(pattrenTexture, k));
        eng::Object* holder = element(gemParent, k);
        eng::Object* container = holder ? holder->child(0) : nullptr;
        const eng::ui::TextureWidget* shape = element(nailContainer, k);
        // Skips only the gems, as paint and pattern are already recorded above. A nail without
        // size is left out because the sizes are divided by below.
        if (!container || !shape || shape->size.x <= 0 || shape->size.y <= 0) continue;
        // Gems are kept in fractions of the nail they sit on, whatever the screen; the nail's holder
        // and the container between them scale the enlarged nail's units down to this nail.
        const float held = holder->localScale().x * container->localScale().x;
        const float scale = held != 0 ? held : 1;
        const eng::Vec2 unit{shape->size.x / scale, shape->size.y / scale};
        for (const eng::Object* g : container->children()) {
            const auto* picture = g->getComponent<eng::ui::TextureWidget>();
            // A gem waiting to be destroyed is still among the children, and storing it would
            // bring it back with the hand.
            if (g->doomed() || !picture) continue;
            KeptGem gem;
            gem.picture = pathOf(picture);
            // Without a path its picture could not be loaded again.
            if (gem.picture.empty()) continue;
            gem.x = g->localPosition().x / unit.x;
            gem.y = g->localPosition().y / unit.y;
            gem.width = picture->size.x / unit.x;
            gem.height = picture->size.y / unit.y;
            gem.scaleX = g->localScale().x;
            gem.scaleY = g->localScale().y;
            gem.rotation = g->localRotation();
            nail.gems.push_back(gem);
        }
    }
    return kept;
}

void HandDecorationPanel::keepHand() {
    // Set even when the change was a removal: from here on the hand counts as work to `holdsWork`.
    dressed_ = true;
    kept_hand::store(world(), captureHand());
}

bool HandDecorationPanel::holdsWork() const {
    const eng::Object* finger = isolatedFingerScene.get();
    // An open nail counts as well, because its design is not in the stored hand until it is
    // applied.
    return dressed_ || (finger && finger->activeInHierarchy());
}

void HandDecorationPanel::markChosen(const std::string& path) {
    // "Backgrounds/3" splits into the list "Backgrounds" and the cell "3". An empty path has no
    // slash and marks nothing, so choices never made can be passed in too.
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return;
    const std::string folder = path.substr(0, slash), key = path.substr(slash + 1);
    for (const eng::Ref<eng::Object>& list : subScrollViews) {
        eng::Object* cells = list ? list->findDescendant(folder) : nullptr;
        auto* marks = cells ? cells->getComponent<ChoiceMarks>() : nullptr;
        if (!marks) continue;
        if (eng::Object* cell = cells->findChild(key)) marks->choose(cell);
        // The first list with that folder settles it, even when the cell is no longer in it.
        return;
    }
}

// Puts back only what was kept; an empty entry leaves the hand as `onCreate` set it up. The
// textures are set directly rather than through the tap handlers, so nothing is stored again and
// no hint is opened.
void HandDecorationPanel::restoreHand(const KeptHand& kept) {
    dressed_ = true;
    // The kept choices show as chosen in their lists.
    for (const std::string* path : {&kept.shape, &kept.skin, &kept.background}) markChosen(*path);
    if (!kept.shape.empty()) {
        applyShape(load(kept.shape));
        // She has already chosen a shape, so the cues for that step are not needed again.
        setShown(visualCue1, false);
        setShown(visualCue2, false);
    }
    if (!kept.skin.empty())
        if (eng::ui::TextureWidget* skin = element(screenTextures, 1)) skin->setTexture(load(kept.skin));
    if (!kept.background.empty())
        if (eng::ui::TextureWidget* back = element(screenTextures, 0))
            back->setTexture(load(kept.background));
    for (int k = 0; k < 5; ++k)
        if (eng::ui::TextureWidget* slot = element(fingerContainer, k);
            slot && !kept.rings[std::size_t(k)].empty())
            slot->setTexture(load(kept.rings[std::size_t(k)]));
    for (int k = 0; k < 5; ++k) {
        const KeptNail& nail = kept.nails[std::size_t(k)];
        if (eng::ui::TextureWidget* paint = element(nailTexture, k)) {
            if (!nail.paint.empty()) {
                // Data that cannot be decoded leaves the nail with the paint it was built with.
                if (std::optional<eng::Image> image = eng::decodePng(nail.paint)) {
                    eng::TexturePtr t = eng::textureFromImage(*image, "NailPaint" + std::to_string(k));
                    // The PNG data just read is entered as this texture's encoding, so the next
                    // store does not encode untouched paint again. It has to happen before `t` is
                    // moved away below.
                    encodedPaint_[std::size_t(k)] = {t->id(), t->version(), nail.paint};
                    paint->setTexture(std::move(t));
                }
            } else if (!nail.paintPicture.empty()) {
                paint->setTexture(load(nail.paintPicture));
            }
        }
        if (eng::ui::TextureWidget* pattern = element(pattrenTexture, k); pattern && !nail.pattern.empty())
            pattern->setTexture(load(nail.pattern));
        if (!nail.gems.empty()) restoreGems(k, nail.gems);
    }
}

void HandDecorationPanel::restoreGems(int k, const std::vector<KeptGem>& gems) {
    eng::Object* holder = element(gemParent, k);
    eng::Object* container = holder ? holder->child(0) : nullptr;
    const eng::ui::TextureWidget* shape = element(nailContainer, k);
    const IsolatedFingerPanel* finger =
        isolatedFingerScene ? isolatedFingerScene->getComponent<IsolatedFingerPanel>() : nullptr;
    // The finger screen's own gem serves as the pattern for every restored one, so without that
    // screen no gems can be made.
    const eng::Object* source = finger ? finger->gem.get() : nullptr;
    if (!container || !shape || !source) {
        eng::logWarning("HandDecorationPanel: the gems of nail " + std::to_string(k) +
                        " have no place to go back to");
        return;
    }
    // Only the holder's scale is used: the container ends up at scale 1 through the last call
    // below. This has to mirror the unit in `captureHand`, or the gems would shift and change size
    // with each restore.
    const float scale = holder->localScale().x != 0 ? holder->localScale().x : 1;
    const eng::Vec2 unit{shape->size.x / scale, shape->size.y / scale};
    for (const KeptGem& kept : gems) {
        eng::Object& made = world().instantiate(*source, container);
        // The name is what follows the last slash. With no slash the search gives `npos`, which
        // plus one wraps to 0, so the whole path is the name.
        made.setName(kept.picture.substr(kept.picture.find_last_of('/') + 1));
        made.setLocalPosition({kept.x * unit.x, kept.y * unit.y, 0});
        made.setLocalRotation(kept.rotation);
        made.setLocalScale({kept.scaleX, kept.scaleY, 1});
        // The object copied from may itself be switched off, and its copy with it.
        made.setActive(true);
        if (auto* picture = made.getComponent<eng::ui::TextureWidget>()) {
            picture->setTexture(load(kept.picture));
            // The size was kept as a fraction too: 0.25 of a unit of 120 gives a gem 30 wide.
            picture->size = {kept.width * unit.x, kept.height * unit.y};
        }
    }
    // After the gems are made, so that they too take no touches on the hand.
    placeGemContainer(*container, *holder);
}

}  // namespace varnique
