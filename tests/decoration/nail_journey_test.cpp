/*
 * Drives the hand panel and the single-finger screen together, from the tap on a nail to the
 * finished design back on the hand. The fixture adds five nails to the finger scene; a test opens
 * one through the panel, edits it on the finger, then applies the result to that nail or to all
 * five. Both sides share one painting engine, while gems travel as a container: opening puts a
 * copy on the finger, and applying brings the edited gems back under the nail's holder. The paints
 * are 20 to 24 wide, so a texture's width tells which nail it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "tests/support/broken_contracts.hpp"
#include "tests/support/finger_fixture.hpp"

using eng::ui::TextureWidget;

// The hand's five nails, each with its paint, its pattern and a gem container holding one gem,
// around the single-finger screen.
class NailJourney : public FingerScene {
  protected:
    // Fills in by hand the references the panel works through. Index k must mean the same nail in
    // nailTexture, pattrenTexture and gemParent, because open() and the checks use one number for
    // all three lists.
    void addHandSide(eng::Object& h) override {
        // The finger screen starts with no nail on it.
        world_->destroyNow(*container_);
        // The pointer belongs to the object just destroyed, so it is cleared rather than left
        // dangling.
        container_ = nullptr;
        deco_ = h.addComponent<varnique::HandDecorationPanel>();
        eng::Object& content = *hand_->content;
        deco_->handTxt = &widget("HandPicture", content).object();
        deco_->isolatedFingerScene = &screen_->object();
        deco_->completePanelThings = &content;
        // The panel gets the same engine the checks read, so engine_->texWidth() and
        // engine_->tex() show what opening a nail did to the canvas.
        deco_->nailPainter = engine_;
        deco_->nailsGuid = &world_->create("NailsGuid", &content);
        for (int k = 0; k < 5; ++k) {
            eng::Object& nail = world_->create("Nail" + std::to_string(k), &content);
            TextureWidget& paint = widget("Paint", nail);
            paint.setTexture(plainTexture(20 + k, 40, "NailPaint" + std::to_string(k)));
            deco_->nailTexture.emplace_back(&paint);
            TextureWidget& pattern = widget("Pattern", nail);
            deco_->pattrenTexture.emplace_back(&pattern);
            // Scaled to its nail, as the layout does it.
            eng::Object& holder = world_->create("Gems", &nail);
            holder.setLocalScale({0.2f, 0.2f, 1});
            deco_->gemParent.emplace_back(&holder);
            eng::Object& gems = world_->create("Container" + std::to_string(k), &holder);
            // Nail 0 wears Gem1 and nail 4 wears Gem5, so a Gem9 placed later cannot be mistaken
            // for a gem the nail already had.
            widget("Gem", gems).setTexture(texture("Gems/Gem" + std::to_string(k + 1)));
        }
    }

    // Sends the tap by method name, with the nail's index as text and the tapped object. A failed
    // ASSERT inside a helper leaves only the helper: the failure is recorded, but the test that
    // called open() runs on.
    void open(int k) {
        ASSERT_TRUE(deco_->call(
            "NailListner", {std::to_string(k), eng::Ref<eng::Object>(&deco_->nailTexture[k]->object())}));
    }
    // Looks the container up afresh on each call. A test that compares the gems before and after
    // applying must therefore keep the first answer itself.
    eng::Object* nailGems(int k) const { return deco_->gemParent[k]->child(0); }
    // Null when the finger holds no container, which the tests use as the sign that applying has
    // emptied the screen.
    eng::Object* editedGems() const { return screen_->gemContainerParent->child(0); }

    varnique::HandDecorationPanel* deco_ = nullptr;
};

TEST_F(NailJourney, ATappedNailOpensOnTheFingerWithItsPaintPatternAndGems) {
    // The pattern has to be on the nail before the tap, because opening is the step that hands it
    // to the manager and to the finger's pattern widget.
    deco_->pattrenTexture[2]->setTexture(texture("Pattrens/Pattren3"));
    eng::Object* gems = nailGems(2);
    open(2);
    EXPECT_EQ(audio_.count(eng::AudioEvent::Kind::OneShot, "click"), 1);
    EXPECT_TRUE(shown(&screen_->object()));
    EXPECT_FALSE(shown(hand_->content));
    EXPECT_FALSE(shown(deco_->nailsGuid));
    EXPECT_EQ(manager_->tappedNail(), 2);
    EXPECT_EQ(manager_->undecoratedPattern(), texture("Pattrens/Pattren3"));
    EXPECT_EQ(screen_->pattren->texture(), texture("Pattrens/Pattren3"));
    // The finger works on a copy; the hand keeps its own gems until the design is applied.
    ASSERT_TRUE(editedGems());
    EXPECT_NE(editedGems(), gems);
    EXPECT_EQ(nailGems(2), gems);
    EXPECT_EQ(editedGems()->name(), gems->name());
    EXPECT_EQ(editedGems()->localScale(), eng::Vec3(1, 1, 1));
    ASSERT_EQ(editedGems()->childCount(), 1);
    // The gem selected for editing must be the one in the copy; selecting the hand's own gem would
    // let an edit change the hand before anything was applied.
    EXPECT_EQ(current(), editedGems()->child(0));
    EXPECT_EQ(engine_->texWidth(), 22) << "the canvas starts from the nail's own paint";
    EXPECT_EQ(deco_->nailTexture[2]->texture()->width(), 22) << "which is not changed";

    auto* fade = screen_->object().getComponent<eng::ui::Panel>();
    // No frame has run since the tap, so the fade still stands at 0. The 1.05 seconds that follow
    // must take it to full.
    EXPECT_EQ(fade->alpha, 0);
    seconds(1.05f);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
    EXPECT_EQ(screen_->nailPanelTexture->texture(), engine_->tex());
    // The text after << is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(log_.texts(eng::LogLevel::Error).empty()) << log_.texts(eng::LogLevel::Error).front();

    // A nail that is not one of the five is a broken contract; where the build goes on it opens nothing.
    screen_->object().setActive(false);
    // Recording starts just before the bad call, so the list holds that call's report alone. The
    // screen was hidden first and can show again only if the call opened it.
    RecordBrokenContracts contracts;
    // Called directly, not through open(): that would index nailTexture[5], past the last valid
    // index 4, before the panel had a chance to refuse.
    deco_->nailListner("5", nullptr);
    EXPECT_FALSE(shown(&screen_->object()));
    EXPECT_EQ(contracts.messages(), std::vector<std::string>{"HandDecorationPanel: no nail \"5\""});
}

TEST_F(NailJourney, ApplyingToOneNailGivesItACopyOfThePaintAndTheEditedGems) {
    deco_->pattrenTexture[1]->setTexture(texture("Pattrens/Pattren3"));
    // A Ref and not a raw pointer, because it turns false once its object is destroyed. That is
    // how the check after applying sees that the old container is gone.
    eng::Ref<eng::Object> before = nailGems(1);
    open(1);
    // Kept so that the nail's container can be compared with it afterwards: the same pointer
    // proves the edited container was moved to the hand and not copied.
    eng::Object* gems = editedGems();
    frames(2);
    place("Gem9");
    screen_->removeNailPattern();
    screen_->applyOnOne();

    EXPECT_FALSE(shown(&screen_->object()));
    EXPECT_TRUE(shown(hand_->content));
    const eng::TexturePtr& painted = deco_->nailTexture[1]->texture();
    ASSERT_TRUE(painted);
    EXPECT_NE(painted, engine_->tex()) << "a copy, not the canvas itself";
    EXPECT_EQ(painted->width(), 21);
    EXPECT_FALSE(screen_->nailPanelTexture->texture());
    EXPECT_FALSE(deco_->pattrenTexture[1]->texture())
        << "a pattern removed on the finger is gone from the hand";
    EXPECT_FALSE(before) << "the gems the nail had before are replaced";
    ASSERT_EQ(deco_->gemParent[1]->childCount(), 1);
    EXPECT_EQ(nailGems(1), gems);
    EXPECT_EQ(gems->name(), "Container1");
    // The nail's own gem, copied when the nail was opened, and the Gem9 placed on the finger.
    EXPECT_EQ(gems->childCount(), 2);
    // The holder's 0.2 already brings the gems down to a fifth. If the container kept a 0.2 of its
    // own as well, they would shrink twice, to 0.04.
    EXPECT_EQ(gems->localScale(), eng::Vec3(1, 1, 1)) << "the nail's holder scales it";
    EXPECT_EQ(gems->localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_FALSE(editedGems());
    for (int k : {0, 2, 3, 4}) EXPECT_EQ(deco_->nailTexture[k]->texture()->width(), 20 + k) << k;
}

TEST_F(NailJourney, ApplyingToAllNailsGivesEachItsOwnPaintOnePatternAndACopyOfTheGems) {
    open(3);
    frames(2);
    place("Gem9");
    screen_->tableItemListner("3");
    screen_->onItemClicked("Pattren7", "Pattrens");
    eng::Ref<eng::Object> edited = editedGems();
    // A dab of paint, as the painting engine leaves it in the canvas it shows.
    engine_->tex()->setPixel32(1, 1, {9, 8, 7, 255});
    screen_->applyDecoration();

    EXPECT_FALSE(edited) << "the edited container is gone";
    EXPECT_FALSE(editedGems());
    std::vector<const eng::Texture*> paints;
    for (int k = 0; k < 5; ++k) {
        const eng::TexturePtr& paint = deco_->nailTexture[k]->texture();
        ASSERT_TRUE(paint) << k;
        // Nail 3 was the one opened, so all five nails now have its width, 20 + 3.
        EXPECT_EQ(paint->width(), 23) << k;
        EXPECT_EQ(paint->pixel32(1, 1).g, 8) << k;
        // Compares with the textures gathered so far, so by the fifth nail every pair has been
        // checked and no two nails can share one texture.
        for (const eng::Texture* other : paints) EXPECT_NE(paint.get(), other) << k;
        paints.push_back(paint.get());
        EXPECT_EQ(deco_->pattrenTexture[k]->texture(), texture("Pattrens/Pattren7")) << k;
        ASSERT_EQ(deco_->gemParent[k]->childCount(), 1) << k;
        eng::Object* gems = nailGems(k);
        EXPECT_EQ(gems->name(), "GemContainer") << k;
        EXPECT_EQ(gems->localScale(), eng::Vec3(1, 1, 1)) << k;
        ASSERT_EQ(gems->childCount(), 2) << k;
        EXPECT_EQ(gems->child(1)->getComponent<TextureWidget>()->texture(), texture("Gems/Gem9")) << k;
    }
    EXPECT_FALSE(screen_->nailPanelTexture->texture());
    EXPECT_FALSE(screen_->pattren->texture());

    // Each nail's paint is its own: painting one leaves the others.
    deco_->nailTexture[0]->texture()->setPixel32(1, 1, {1, 2, 3, 255});
    for (int k = 1; k < 5; ++k) EXPECT_EQ(deco_->nailTexture[k]->texture()->pixel32(1, 1).g, 8) << k;
}

TEST_F(NailJourney, GemsOnTheHandTakeNoTouchAndGemsResetAwayAreNotCopiedBack) {
    open(0);
    frames(2);
    // The reference stays good through applyOnOne(), which moves the edited container to the nail,
    // so the same gem can be checked before and after.
    eng::Object& kept = place("Gem2");
    ASSERT_TRUE(kept.getComponent<eng::phys::TouchArea>()->enabled());
    screen_->applyOnOne();
    EXPECT_FALSE(kept.getComponent<eng::phys::TouchArea>()->enabled()) << "a tap on it opens the nail";

    open(0);
    ASSERT_TRUE(editedGems() && editedGems()->childCount() == 2);
    EXPECT_TRUE(editedGems()->child(1)->getComponent<eng::phys::TouchArea>()->enabled())
        << "on the enlarged nail it answers again";
    // Reset and applied within one frame: the gems the reset took stay gone.
    screen_->resetFinger();
    screen_->applyDecoration();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(nailGems(k)->childCount(), 0) << k;
    // Counted once more a frame later, since work put off to the end of the frame could still
    // change the children.
    frames(1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(nailGems(k)->childCount(), 0) << k;
}
