#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/core/png.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/touch_area.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/platform/grown_up_gate.hpp"
#include "game/scene/grown_up_gate_layout.hpp"
#include "game/screens/decoration/hand_decoration_panel.hpp"
#include "game/screens/decoration/kept_hand.hpp"
#include "game/screens/nailart/isolated_finger_panel.hpp"
#include "tests/support/menu_fixture.hpp"

using namespace varnique;

using eng::ui::TextureWidget;

namespace {

// Paths of scene objects, built from one another so that a moved part is changed in one place.
// Each ends in a slash because callers append the next name directly. They also depend on this
// order: constants in one file are initialised from top to bottom.
const std::string kScreen = "HandDecorationPanel/";
const std::string kContent = kScreen + "CompletePanelThings/";
const std::string kHand = kContent + "Stage/Hand/";
const std::string kLists = kContent + "LeftBar/SubItemsGrid/";

// Folds the bytes one at a time into a 64-bit number, so a picture of any size becomes one short
// word in the text. The multiplication makes the order of bytes count, and unsigned overflow
// simply wraps.
std::uint64_t fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Everything the child sees of the hand screen, as text: each object's switch, each picture by
// name and by its pixels, each clip shape, and where each gem sits. Tweens that bob hints and
// buttons move positions, so only the gems' placement is compared.
void describe(const eng::Object& o, const std::string& path, bool inGems, std::ostringstream& out) {
    // Writes one line per object and then goes down into the children in their order, so a changed
    // order shows up as a difference too.
    out << path << (o.activeSelf() ? " on" : " off");
    if (auto* w = o.getComponent<TextureWidget>(); w && w->texture())
        out << " tex=" << w->texture()->width() << "x" << w->texture()->height() << ":"
            << fnv(w->texture()->data()) << " size " << w->size.x << "x" << w->size.y;
    if (auto* p = o.getComponent<eng::ui::Panel>(); p && p->clipTexture())
        out << " clip=" << p->clipTexture()->name();
    // The flag is passed down from GemParent, so the placement of GemParent itself is not written,
    // only that of what hangs below it. Numbers go out with the stream's default six significant
    // digits, which hides tiny float noise.
    if (inGems) {
        const eng::Vec3 pos = o.localPosition(), scale = o.localScale();
        out << " at " << pos.x << "," << pos.y << " scale " << scale.x << " turn " << o.localRotation();
    }
    out << "\n";
    const bool gems = inGems || o.name() == "GemParent";
    for (const eng::Object* c : o.children()) describe(*c, path + "/" + c->name(), gems, out);
}

}  // namespace

// The hand screen of the game's scene with a grown-up gate in front of links and shares, as the
// front doors install it.
class SafeHand : public MenuRun {
  protected:
    void SetUp() override {
        MenuRun::SetUp();
        install();
        agree();
        enter("2");
    }
    void install() {
        gate_ = std::make_unique<GrownUpGate>(*world_, links_, shares_, buildGrownUpGate, 7);
        world_->setService<GrownUpGate>(gate_.get());
        world_->setService<BackKeyOverlay>(gate_.get());
        world_->setService<eng::ShareSheet>(gate_.get());
        world_->setDataFolder(folder_.string());
    }
    // The way a child comes to the hand: a character, the wash, the decoration.
    void enter(const std::string& character) {
        world_->services().get<GameManager>()->chooseCharacter(character);
        nav().pushPanel(GameState::SelectionScene);
        nav().pushPanel(GameState::HandWashPanel);
        nav().pushPanel(GameState::HandDecorationPanel);
        frames(2);
    }
    // The game closed and started again on the same data folder.
    void restart(const std::string& character, int width = 1280, int height = 720) {
        start();
        install();
        world_->setScreenSize(width, height);
        ASSERT_EQ(top(), GameState::MainMenu);
        enter(character);
    }
    std::filesystem::path keptFile() const { return folder_ / kept_hand::kFileName; }
    void TearDown() override {
        MenuRun::TearDown();
        gate_.reset();
    }

    HandDecorationPanel& hand() { return *component<HandDecorationPanel>("HandDecorationPanel"); }
    IsolatedFingerPanel& finger() { return *component<IsolatedFingerPanel>(kScreen + "IsolatedFingerScene"); }
    // The hand, its background, and which of the screen's parts are up.
    std::string look() {
        std::ostringstream out;
        for (const char* part : {"CompletePanelThings/Background", "CompletePanelThings/Stage/Hand"}) {
            eng::Object* o = find(kScreen + part);
            if (!o) return std::string("no ") + part;
            describe(*o, part, false, out);
        }
        for (const char* part : {"CompletePanelThings", "IsolatedFingerScene", "PhotoPanel"})
            out << part << (shown(kScreen + part) ? " shown\n" : " hidden\n");
        return out.str();
    }
    void back() {
        world_->input().push({eng::InputEvent::Type::KeyDown, 0, {}, eng::Key::Back});
        frames(1);
    }
    void item(int tab, const std::string& list, const std::string& folder, const std::string& key) {
        click(kContent + "LeftBar/Tabs/" + std::to_string(tab));
        click(kLists + list + "/Scroll/" + folder + "/" + key);
    }
    void openNail(int k) {
        click(kHand + "Nails/" + std::to_string(k) + "/NailContainer");
        frames(2);
    }
    // A gem, a pattern and a dab of paint on the open nail.
    void decorateOpenNail(const std::string& gemKey, const std::string& patternKey) {
        finger().tableItemListner("2");
        finger().onItemClicked(gemKey, "Gems");
        finger().tableItemListner("3");
        finger().onItemClicked(patternKey, "Pattrens");
        if (const eng::TexturePtr& canvas = finger().nailPanelTexture->texture())
            canvas->setPixel32(3, 3, {200, 10, 30, 255});
    }
    // A hand a child has worked on: a shape, a shade, rings, a background and one painted nail.
    void decorate() {
        item(0, "NailShapesList", "NailShapes", "NailShape4");
        item(1, "SkinShadesList", "SkinShades", "SkinShade3");
        item(2, "RingsList", "Rings", "Ring5");
        click(kHand + "Fingers/1");
        click(kHand + "Fingers/4");
        item(3, "BackgroundsList", "Backgrounds", "Background6");
        openNail(2);
        decorateOpenNail("Gem3", "Pattren5");
        finger().applyOnOne();
        seconds(1.1f);
    }
    int gemsOnNail(int k) {
        eng::Object* holder = hand().gemParent[k].get();
        return holder && holder->childCount() ? static_cast<int>(holder->child(0)->childCount()) : -1;
    }

    eng::RecordingShareSheet shares_;
    std::unique_ptr<GrownUpGate> gate_;
};

// The popup becomes the top state while the hand's own objects stay active beneath it.
TEST_F(SafeHand, TheResetQuestionStandsOverTheLiveHand) {
    decorate();
    click(kContent + "RightBar/ResetButton");
    frames(1);
    EXPECT_EQ(top(), GameState::HandResetPopup);
    EXPECT_TRUE(shown("HandDecorationPanel/CompletePanelThings"));
    EXPECT_TRUE(shown("ResetHandConfirmationPopup/Dialog"));
}

// Runs the same test once for each way of saying no. Only the value "back" is compared; the other
// value takes the branch that taps the No button.
class ResetAnswer : public SafeHand, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResetAnswer, NoOrTheBackKeyKeepsTheHandExactlyAsItWas) {
    decorate();
    const std::string before = look();
    // Makes sure a ring is really on before the question is asked; otherwise an unchanged look()
    // would say nothing about rings.
    ASSERT_TRUE(component<TextureWidget>(kHand + "Fingers/4/RingSlot")->texture());
    click(kContent + "RightBar/ResetButton");
    frames(1);
    if (std::string(GetParam()) == "back")
        back();
    else
        click("ResetHandConfirmationPopup/Dialog/NoButton");
    frames(2);
    EXPECT_EQ(top(), GameState::HandDecorationPanel);
    EXPECT_FALSE(shown("ResetHandConfirmationPopup"));
    EXPECT_EQ(look(), before);
    EXPECT_EQ(gemsOnNail(2), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetAnswer, ::testing::Values("NoButton", "back"));

TEST_F(SafeHand, YesGivesAFreshHand) {
    // Taken before decorating, so the hand after Yes is measured against the one the child was
    // first given.
    const std::string fresh = look();
    decorate();
    click(kContent + "RightBar/ResetButton");
    frames(1);
    click("ResetHandConfirmationPopup/Dialog/YesButton");
    frames(2);
    EXPECT_EQ(top(), GameState::HandDecorationPanel);
    EXPECT_EQ(look(), fresh);
    EXPECT_EQ(gemsOnNail(2), 0);
}

TEST_F(SafeHand, BackOnTheNailScreenReturnsToTheSameHandWithNothingApplied) {
    decorate();
    const std::string before = look();
    openNail(2);
    ASSERT_TRUE(finger().object().activeInHierarchy());
    decorateOpenNail("Gem7", "Pattren9");
    back();
    EXPECT_EQ(top(), GameState::HandDecorationPanel) << "the hand wash is not where a child lands";
    EXPECT_FALSE(finger().object().activeInHierarchy());
    frames(2);
    EXPECT_EQ(look(), before);
    EXPECT_EQ(gemsOnNail(2), 1);

    // The nail opens again with what it had, and back on the hand goes back a screen as always.
    openNail(2);
    ASSERT_TRUE(finger().gemContainerParent->child(0));
    EXPECT_EQ(finger().gemContainerParent->child(0)->childCount(), 1u);
    EXPECT_EQ(finger().pattren->texture(), world_->resources().loadTexture("Pattrens/Pattren5"));
    back();
    back();
    EXPECT_EQ(top(), GameState::HandWashPanel);
}

TEST_F(SafeHand, BackWithTheGateOpenClosesOnlyTheGate) {
    decorate();
    openNail(2);
    const std::string before = look();
    gate_->open("https://example.invalid/");
    frames(1);
    ASSERT_TRUE(gate_->isOpen());
    back();
    frames(1);
    EXPECT_FALSE(gate_->isOpen());
    EXPECT_FALSE(world_->findByPath("Main Camera/GrownUpGate"));
    EXPECT_EQ(top(), GameState::HandDecorationPanel);
    EXPECT_TRUE(finger().object().activeInHierarchy()) << "the nail under the gate stays open";
    EXPECT_EQ(look(), before);
    EXPECT_TRUE(links_.opened.empty());
}

TEST_F(SafeHand, InThePhotoViewNothingOnTheHandReacts) {
    decorate();
    settings_->setInt("isRateDone", 1);
    click(kContent + "FinishCorner/NextButton");
    frames(2);
    const std::string finished = look();
    for (int k = 0; k < 5; ++k) {
        EXPECT_FALSE(component<eng::phys::TouchArea>(kHand + "Fingers/" + std::to_string(k))->enabled()) << k;
        EXPECT_FALSE(component<eng::phys::TouchArea>(kHand + "Nails/" + std::to_string(k) + "/NailContainer")
                         ->enabled())
            << k;
    }
    // Even a tap that reaches the handlers changes nothing, with the ring chosen last still in hand.
    for (int k = 0; k < 5; ++k) {
        click(kHand + "Fingers/" + std::to_string(k));
        click(kHand + "Nails/" + std::to_string(k) + "/NailContainer");
    }
    frames(2);
    EXPECT_FALSE(finger().object().activeInHierarchy());
    EXPECT_FALSE(hand().nextBtn->activeSelf());
    EXPECT_EQ(look(), finished);
}

TEST_F(SafeHand, BackOnThePopupOverThePhotoClosesOnlyThePopup) {
    decorate();
    click(kContent + "FinishCorner/NextButton");
    seconds(2);
    gate_->open("https://varnique.example/store");  // as a share or a link from the photo view opens it
    frames(1);
    ASSERT_TRUE(gate_->isOpen());
    back();
    EXPECT_FALSE(gate_->isOpen());
    EXPECT_EQ(top(), GameState::HandDecorationPanel);
    EXPECT_TRUE(shown("HandDecorationPanel/PhotoPanel"));
    EXPECT_FALSE(hand().nextBtn->activeSelf());
}

TEST_F(SafeHand, BackInThePhotoViewReturnsToDressingTheSameHand) {
    decorate();
    item(3, "BackgroundsList", "Backgrounds", "Background2");
    // The screen as the child left it: the hand, and every bar, list and button around it.
    auto whole = [&] {
        std::ostringstream out;
        for (const char* part : {"CompletePanelThings", "SettingMenu"})
            if (eng::Object* o = find(kScreen + part)) describe(*o, part, false, out);
        return out.str();
    };
    const std::string before = whole();
    const std::string hand = look();
    auto kept = [&] {
        std::ifstream in(keptFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string stored = kept();
    ASSERT_FALSE(stored.empty());
    click(kContent + "FinishCorner/NextButton");
    frames(1);
    ASSERT_TRUE(shown(kScreen + "PhotoPanel"));
    seconds(0.5f);
    back();
    EXPECT_EQ(top(), GameState::HandDecorationPanel) << "the wash is not where a child lands";
    frames(2);
    EXPECT_FALSE(shown(kScreen + "PhotoPanel"));
    EXPECT_EQ(look(), hand);
    EXPECT_EQ(whole(), before);
    EXPECT_EQ(kept(), stored);

    // She dresses on: a ring takes, a nail opens; back on the plain screen goes back as always.
    item(2, "RingsList", "Rings", "Ring2");
    click(kHand + "Fingers/3");
    EXPECT_EQ(component<TextureWidget>(kHand + "Fingers/3/RingSlot")->texture(),
              world_->resources().loadTexture("Rings/Ring2"));
    openNail(1);
    EXPECT_TRUE(finger().object().activeInHierarchy());
    back();
    back();
    EXPECT_EQ(top(), GameState::HandWashPanel);
}

TEST_F(SafeHand, TheDecoratedHandComesBackAfterTheGameIsClosed) {
    decorate();
    const std::string decorated = look();
    ASSERT_TRUE(std::filesystem::exists(keptFile()));
    restart("2");
    EXPECT_EQ(look(), decorated);
    EXPECT_EQ(gemsOnNail(2), 1);
    EXPECT_TRUE(log_.texts(eng::LogLevel::Warning).empty() ||
                log_.texts(eng::LogLevel::Warning).front().find("Kept hand") == std::string::npos);

    // Put back, it is still the child's: the nail opens with its gem and its pattern.
    openNail(2);
    ASSERT_TRUE(finger().gemContainerParent->child(0));
    EXPECT_EQ(finger().gemContainerParent->child(0)->childCount(), 1u);
    EXPECT_EQ(finger().pattren->texture(), world_->resources().loadTexture("Pattrens/Pattren5"));
    back();

    // Kept in the hand's own units, it comes back the same on another screen.
    for (auto [w, h] : {std::pair{2560, 1080}, std::pair{2048, 1536}}) {
        restart("2", w, h);
        EXPECT_EQ(look(), decorated) << w << "x" << h;
    }
}

TEST_F(SafeHand, TheHandComesBackOnEveryWayBackToTheSameCharacter) {
    decorate();
    const std::string decorated = look();
    // The back key to the wash, then on again.
    back();
    ASSERT_EQ(top(), GameState::HandWashPanel);
    nav().pushPanel(GameState::HandDecorationPanel);
    frames(2);
    EXPECT_EQ(look(), decorated);
    // Retry rebuilds the screen.
    nav().popMenuToState(GameState::HandDecorationPanel);
    frames(2);
    EXPECT_EQ(look(), decorated);
    // Home, and the same character again.
    hand().onClickHomeButton();
    frames(1);
    enter("2");
    EXPECT_EQ(look(), decorated);
}

TEST_F(SafeHand, AnotherCharacterStartsFreshAndTheKeptHandIsHers) {
    const std::string fresh = look();
    decorate();
    hand().onClickHomeButton();
    frames(1);
    enter("3");
    EXPECT_NE(look(), fresh) << "her own hand picture";
    EXPECT_EQ(gemsOnNail(2), 0);
    EXPECT_FALSE(component<TextureWidget>(kHand + "Fingers/1/RingSlot")->texture());
}

TEST_F(SafeHand, YesAndTheNextCharacterDropTheKeptHand) {
    const std::string fresh = look();
    decorate();
    click(kContent + "RightBar/ResetButton");
    frames(1);
    click("ResetHandConfirmationPopup/Dialog/YesButton");
    frames(2);
    EXPECT_FALSE(std::filesystem::exists(keptFile()));
    restart("2");
    EXPECT_EQ(look(), fresh);

    decorate();
    settings_->setInt("isRateDone", 1);
    click(kContent + "FinishCorner/NextButton");
    frames(1);
    click(kScreen + "PhotoPanel/FinalButtons/Right/NextCharacterButton");
    frames(1);
    EXPECT_EQ(top(), GameState::SelectionScene);
    EXPECT_FALSE(std::filesystem::exists(keptFile()));
}

TEST_F(SafeHand, ADamagedKeptHandIsKeptAsideWithOneWarningAndAFreshHand) {
    const std::string fresh = look();
    decorate();
    hand().onClickHomeButton();
    frames(1);
    std::string text;
    {
        std::ifstream in(keptFile(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half the file, as a full disk or a pulled plug might have left it.
    const std::string damaged = text.substr(0, text.size() / 2);
    std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << damaged;
    restart("2");
    EXPECT_EQ(look(), fresh);
    EXPECT_EQ(log_.count("Kept hand: "), 1);
    const std::filesystem::path aside = folder_ / (std::string(kept_hand::kFileName) + ".unreadable");
    ASSERT_TRUE(std::filesystem::exists(aside));
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    EXPECT_FALSE(std::filesystem::exists(keptFile())) << "nothing is written until she changes the hand";

    // The fresh hand is kept again as she plays on.
    item(3, "BackgroundsList", "Backgrounds", "Background2");
    EXPECT_TRUE(std::filesystem::exists(keptFile()));
}

// Paint of a size the game never keeps: refused from the picture's header (a claimed size is
// never allocated), kept aside with one warning, and a fresh hand; a nail's own size comes back.
TEST_F(SafeHand, APaintLargerThanANailIsKeptAsideAndTheNailsOwnSizeComesBack) {
    const std::string fresh = look();
    struct Size {
        int width, height;
        bool back;
    };
    for (const Size size : {Size{445, 1, false}, Size{1, 873, false}, Size{222, 436, true}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const std::filesystem::path aside = folder_ / (std::string(kept_hand::kFileName) + ".unreadable");
        std::filesystem::remove(aside);
        KeptHand kept;
        kept.character = "2";
        eng::Image paint{size.width, size.height, 4,
                         std::vector<std::uint8_t>(std::size_t(size.width) * size.height * 4, 200)};
        kept.nails[0].paint = eng::encodePng(paint);
        const std::string text = writeKeptHand(kept);
        std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << text;
        log_.clear();
        restart("2");
        EXPECT_EQ(look() == fresh, !size.back);
        EXPECT_EQ(std::filesystem::exists(aside), !size.back);
        EXPECT_EQ(log_.count("Kept hand: "), 1) << "one warning, or the hand is back";
        if (size.back) continue;
        EXPECT_EQ(log_.count("more than a nail holds"), 1);
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

// A nail holds twelve gems at most; a hand stored with a hundred thousand comes back with twelve
// and one warning, and plays on.
TEST_F(SafeHand, AHandStoredWithMoreGemsThanANailHoldsComesBackWithTheMostItHolds) {
    KeptHand kept;
    kept.character = "2";
    for (int g = 0; g < 100000; ++g)
        kept.nails[2].gems.push_back({"Gems/Gem3", (g % 7) * 0.1f - 0.3f, (g % 5) * 0.1f - 0.2f, 0.3f, 0.2f});
    kept.nails[3].gems = {{"Gems/Gem5", 0, 0, 0.3f, 0.2f}, {"Gems/Gem6", 0.1f, 0.1f, 0.3f, 0.2f}};
    std::ofstream(keptFile(), std::ios::binary | std::ios::trunc) << writeKeptHand(kept);
    log_.clear();
    restart("2");
    EXPECT_EQ(gemsOnNail(2), IsolatedFingerPanel::kMostGems);
    EXPECT_EQ(gemsOnNail(3), 2);
    EXPECT_EQ(log_.count("Kept hand: 99988 gems beyond the 12 a nail holds are left out"), 1);
    // What is kept from now on is what she sees.
    item(3, "BackgroundsList", "Backgrounds", "Background2");
    std::ifstream in(keptFile(), std::ios::binary);
    std::string why;
    std::optional<KeptHand> stored = readKeptHand(std::string(std::istreambuf_iterator<char>(in), {}), why);
    ASSERT_TRUE(stored) << why;
    EXPECT_EQ(stored->nails[2].gems.size(), std::size_t(IsolatedFingerPanel::kMostGems));
}

// A folder where the hand is kept cannot be moved aside: said once, the hand is fresh, and she
// plays on without another word.
TEST_F(SafeHand, AKeptHandThatIsAFolderIsSaidOnce) {
    const std::string fresh = look();
    std::filesystem::create_directories(keptFile() / "inside");
    log_.clear();
    restart("2");
    EXPECT_EQ(look(), fresh);
    decorate();
    hand().onClickHomeButton();
    frames(1);
    enter("2");
    ASSERT_EQ(log_.count("Kept hand: "), 1);
    EXPECT_EQ(log_.count("it is a folder"), 1);
    EXPECT_EQ(log_.count("no hand is kept this run"), 1);
    EXPECT_TRUE(std::filesystem::exists(keptFile() / "inside"));
}

TEST_F(SafeHand, ASkinShadeKeepsTheCharactersSleeveAndBracelet) {
    auto* outfit = component<TextureWidget>(kHand + "Outfit");
    ASSERT_TRUE(outfit);
    const eng::TexturePtr own = world_->resources().loadTexture("SkinShades/Outfit2");
    ASSERT_TRUE(own);
    EXPECT_EQ(outfit->texture(), own);
    for (const char* shade : {"SkinShade1", "SkinShade4"}) {
        item(1, "SkinShadesList", "SkinShades", shade);
        EXPECT_EQ(component<TextureWidget>(kHand + "HandPicture")->texture(),
                  world_->resources().loadTexture(std::string("SkinShades/") + shade));
        EXPECT_EQ(outfit->texture(), own) << shade;
        EXPECT_TRUE(outfit->object().activeInHierarchy());
    }
    // Worn over the hand: drawn after its picture and before the rings.
    const auto& parts = find(kHand + "Outfit")->parent()->children();
    auto at = [&](const char* name) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i]->name() == name) return i;
        return parts.size();
    };
    EXPECT_LT(at("HandPicture"), at("Outfit"));
    EXPECT_LT(at("Outfit"), at("Fingers"));
}
