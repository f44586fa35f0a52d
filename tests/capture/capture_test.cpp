/*
 * Exercises the in-game camera, the picture saver, the share button and the gate in front of links
 * and shares, with fakes standing in for the platform. CaptureFixture gives its world a fake
 * screen, a saver that writes below a temporary folder, and a share sheet that records its calls.
 * A test taps or calls, lets frames pass, then reads what the fakes, the folder and the log hold.
 * Game time moves by world.frame, so a tap can be followed moment by moment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/widget.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"
#include "game/capture/capture_screen_shot.hpp"
#include "game/capture/gallery_saver.hpp"
#include "game/capture/native_share.hpp"
#include "game/capture/screenshot_sharer.hpp"
#include "game/platform/grown_up_gate.hpp"
#include "game/scene/grown_up_gate_layout.hpp"

using namespace eng;
namespace fs = std::filesystem;
using namespace varnique;

namespace {

// CaptureFixture::run counts 60 frames to the second as well, so the two must change together.
constexpr float kFrame = 1.0f / 60.0f;

// A screen of 4 x 2 pixels; it remembers what was on screen when it was captured.
struct FakeScreen : ScreenCapture {
    // Called from inside captureScreen, so it reports what is switched on at the moment of
    // capture, not when a test gets round to checking.
    std::function<std::string()> describe;
    std::vector<std::string> seen;
    // Fills every byte of the next image, alpha included, so one capture can be told from another
    // by its first byte.
    std::uint8_t shade = 100;
    std::optional<Image> captureScreen() override {
        if (describe) seen.push_back(describe());
        return Image{4, 2, 4, std::vector<std::uint8_t>(4 * 2 * 4, shade)};
    }
};

// Member order matters: the saver is built from the screen and store above it, and the world,
// declared after the services it gets pointers to, is destroyed before them.
struct CaptureFixture : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's pictures.
    fs::path dir = fs::temp_directory_path() / ("varnique-capture-" + std::to_string(::getpid()));
    FakeScreen screen;
    PictureStore store{(dir / "Pictures").string()};
    GallerySaver saver{screen, store};
    RecordingShareSheet sheet;
    World world;
    Log::Capture log;

    void SetUp() override {
        fs::create_directories(dir);
        world.setDataFolder(dir.string());
        world.setService<ScreenCapture>(&screen);
        world.setService<GallerySaver>(&saver);
        world.setService<ShareSheet>(&sheet);
    }
    void TearDown() override { fs::remove_all(dir); }
    void run(float seconds) {
        // The added half rounds to the nearest frame: 0.25 s gives 15.5, cut to 15. Without it, a
        // product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.frame(kFrame);
    }
};

}  // namespace

// std::tm counts years from 1900 and months from 0, so month 2 comes out as 03. One-digit parts
// are padded with a zero.
TEST(PictureName, DateAndTimeAfterThePrefix) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(pictureBaseName(t), "Varnique 2024-03-05_14-07-09");
}

// Plain pointers into the world that made the objects, valid only while those objects live.
struct CameraScreen {
    Object* screen;
    Object *flash, *logos, *share, *snapshot;
    CaptureScreenShot* camera;
};

// Adding the camera to an active object runs its create and enable hooks before the fields below
// are set. Its start waits for the first frame, which is why the tests run one before they tap.
CameraScreen cameraScreen(World& world, FakeScreen& fake) {
    Object& screenObj = world.create("HandDecoration");
    CameraScreen c{&screenObj,
                   &world.create("Flash", &screenObj),
                   &world.create("Logos", &screenObj),
                   &world.create("Share", &screenObj),
                   &world.create("Snapshot", &screenObj),
                   screenObj.addComponent<CaptureScreenShot>()};
    c.flash->addComponent<ui::Sprite>();
    c.snapshot->addComponent<ui::TextureWidget>();
    for (Object* o : {c.flash, c.logos, c.snapshot}) o->setActive(false);
    c.camera->cameraFlashObject = c.flash;
    c.camera->logos = c.logos;
    c.camera->buttons = {Ref<Object>(c.share)};
    c.camera->snapshot = c.snapshot;
    c.camera->snapshotTarget = c.share;
    // Copies c, because the local is gone once this function returns while the fake screen keeps
    // the lambda. With the logos on and the rest off it gives "logos ", trailing space included.
    fake.describe = [c] {
        return std::string(c.flash->activeSelf() ? "flash " : "") + (c.logos->activeSelf() ? "logos " : "") +
               (c.share->activeSelf() ? "buttons" : "");
    };
    return c;
}

// The picture is the screen of the tap, with the logos and without the buttons; then the flash,
// and the picture flies off while the buttons come back.
TEST_F(CaptureFixture, CameraButtonShootsAtOnceWithLogosAndWithoutButtons) {
    world.create("Gallery").addComponent<CaptureGalleryScreenshot>();
    CameraScreen c = cameraScreen(world, screen);
    world.frame(kFrame);
    c.camera->cameraBtnClick();
    // The tap itself swaps logos and buttons; no frame has run since, and the capture comes in the
    // next one.
    EXPECT_TRUE(c.logos->activeSelf() && !c.share->activeSelf());
    world.frame(kFrame);
    // One entry without "flash ": the capture came before the flash, though the flash is already
    // on here.
    EXPECT_EQ(screen.seen, (std::vector<std::string>{"logos "}));
    EXPECT_TRUE(c.flash->activeSelf()) << "the flash answers the picture";
    EXPECT_TRUE(c.snapshot->activeSelf()) << "the picture shows on its way";
    EXPECT_TRUE(c.snapshot->getComponent<ui::TextureWidget>()->texture());
    // 15 more frames: the flash is over, but the buttons are still held back until the next 9.
    run(0.25f);
    EXPECT_FALSE(c.flash->activeSelf());
    EXPECT_FALSE(c.share->activeSelf());
    run(0.15f);
    EXPECT_TRUE(c.share->activeSelf() && !c.logos->activeSelf());
    run(0.5f);
    EXPECT_FALSE(c.snapshot->activeSelf()) << "it has landed";
    // Two saves in the same second keep both pictures.
    c.camera->cameraBtnClick();
    run(0.5f);
    ASSERT_EQ(saver.savedFiles().size(), 2u);
    EXPECT_EQ(log.count("Screenshot finished saving"), 2);
    for (const auto& f : saver.savedFiles()) {
        EXPECT_EQ(fs::path(f).parent_path().filename(), "Varnique");
        // rfind from position 0 can match only at the start, so 0 means that the name begins with
        // the prefix.
        EXPECT_EQ(fs::path(f).filename().string().rfind("Varnique 20", 0), 0u);
    }
    // pictureBaseName goes no finer than the second, so something more has to tell the names
    // apart.
    EXPECT_NE(saver.savedFiles()[0], saver.savedFiles()[1]);
}

// The screen closed just after the tap (the back key): the picture taken is still the one of the
// tap, and nothing of the camera is left on when the screen comes back.
TEST_F(CaptureFixture, ClosingTheScreenAfterTheTapKeepsThePictureOfTheTap) {
    world.create("Gallery").addComponent<CaptureGalleryScreenshot>();
    CameraScreen c = cameraScreen(world, screen);
    world.frame(kFrame);
    c.camera->cameraBtnClick();
    world.frame(kFrame);
    c.screen->setActive(false);
    // A capture made after the screen closed would add this text to seen and fail the comparison
    // below.
    screen.describe = [] { return std::string("the screen under it"); };
    run(0.5f);
    EXPECT_EQ(screen.seen, (std::vector<std::string>{"logos "}));
    EXPECT_EQ(saver.savedFiles().size(), 1u);
    c.screen->setActive(true);
    // No frame runs after the screen is switched on again, so its parts must already be back in
    // their resting state.
    EXPECT_FALSE(c.flash->activeSelf() || c.logos->activeSelf() || c.snapshot->activeSelf());
    EXPECT_TRUE(c.share->activeSelf());
}

TEST(ShrunkPicture, EachPixelIsTheMeanOfItsBlock) {
    // Rows are 0 10 20 30 and 40 50 60 70. A limit of 2 makes 2 x 2 blocks: (0+10+40+50)/4 = 25
    // and (20+30+60+70)/4 = 45.
    Image big{4, 2, 1, {0, 10, 20, 30, 40, 50, 60, 70}};
    const Image small = shrunkPicture(big, 2);
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(small.data, (std::vector<std::uint8_t>{25, 45}));
    EXPECT_EQ(shrunkPicture(big, 8).data, big.data) << "a small picture stays as it is";
}

TEST_F(CaptureFixture, ShareWritesTheScreenWithoutAlphaAndHandsItOver) {
    world.create("Sharer").addComponent<ScreenshotSharer>();
    world.frame(kFrame);
    for (std::uint8_t shade : {std::uint8_t(10), std::uint8_t(200)}) {
        screen.shade = shade;
        world.services().get<ScreenshotSharer>()->onShare();
        // One frame is enough to capture, write the file and call the share sheet.
        world.frame(kFrame);
        auto img = readPngFile((dir / "Varnique.png").string());
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width, 4);
        EXPECT_EQ(img->height, 2);
        EXPECT_EQ(img->data[0], shade);  // the newer picture replaced the older one
    }
    ASSERT_EQ(sheet.calls.size(), 2u);
    EXPECT_EQ(sheet.calls[0].mediaPath, (dir / "Varnique.png").string());
    EXPECT_EQ(sheet.calls[0].subject, "Varnique");
    EXPECT_EQ(sheet.calls[0].message,
              "Hey, Checkout this awesome Varnique game, its just amazing.\nhttps://varnique.example/store");
    EXPECT_TRUE(sheet.calls[0].isImage);
    EXPECT_EQ(log.count("Capture screen"), 2);
}

TEST_F(CaptureFixture, ShareContractFailuresEndTheRoutineWithTheirMessages) {
    // The inner catch compares the text, then rethrows so that EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
            try {
                NativeShare::share(world, (dir / "missing.png").string(), {}, {}, true, std::string("a"));
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), "File not found at " + (dir / "missing.png").string());
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(NativeShare::share(world, std::nullopt, {}, {}, true, std::nullopt), std::runtime_error);
    // Differs from the call above in its last two arguments and goes through; the absent path
    // reaches the sheet as an empty string.
    NativeShare::share(world, std::nullopt, std::nullopt, std::nullopt, false, std::string("auth"));
    ASSERT_EQ(sheet.calls.size(), 1u);
    EXPECT_EQ(sheet.calls[0].mediaPath, "");
    // Through the sharer, with a screen that cannot be captured: the routine ends, the game goes on.
    world.setService<ScreenCapture>(nullptr);
    world.create("Sharer").addComponent<ScreenshotSharer>();
    // No frame has run yet, so the sharer must be registered as a service by the time addComponent
    // returns.
    world.services().get<ScreenshotSharer>()->onShare();
    world.frame(kFrame);
    world.frame(kFrame);
    EXPECT_TRUE(log.contains("A routine failed: The screen could not be captured"));
    EXPECT_EQ(sheet.calls.size(), 1u);
}

// A child who types the same two digits every time, or any two at random, passes at most one
// try in a hundred (within the noise of 200000 tries).
TEST(GrownUpGateOdds, NoFixedOrRandomAnswerPassesMoreThanOneTryInAHundred) {
    // Fixed seeds make a run repeatable; separate generators keep the child's guesses independent
    // of the questions.
    std::mt19937 rng(11), child(5);
    std::vector<int> seen(100, 0);
    int randomPasses = 0;
    const int tries = 200000;
    for (int i = 0; i < tries; ++i) {
        int answer = GrownUpGate::makeQuestion(rng).answer();
        // Relies on answers staying within 0 to 99, one slot for each.
        ++seen[answer];
        randomPasses += std::uniform_int_distribution<int>(0, 99)(child) == answer;
    }
    // The commonest answer is the best fixed guess, so a limit on it holds for every other fixed
    // guess too.
    int mostCommon = *std::max_element(seen.begin(), seen.end());
    // A hundredth of the tries is 2000; the 8 percent allowance puts the limit at 2160.
    EXPECT_LT(mostCommon, tries / 100 * 1.08) << "the likeliest answer passes too often";
    EXPECT_LT(randomPasses, tries / 100 * 1.08);
    EXPECT_EQ(GrownUpGate::makeQuestion(rng).text.find("  "), std::string::npos);
}

TEST_F(CaptureFixture, GrownUpGateLetsOnlyTheRightAnswerThrough) {
    std::mt19937 rng(7);
    for (int i = 0; i < 50; ++i) {
        auto q = GrownUpGate::makeQuestion(rng);
        EXPECT_GE(q.answer(), 0);
        EXPECT_LT(q.answer(), 100);
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;  // written out in words
    }
    world.create("Camera").setTag("Camera");
    RecordingLinkOpener links;
    GrownUpGate gate(world, links, sheet, buildGrownUpGate, 3);
    world.setService<GrownUpGate>(&gate);
    gate.open("https://varnique.example/store");
    EXPECT_TRUE(gate.isOpen());
    EXPECT_TRUE(links.opened.empty());
    std::string first = gate.question().text;
    // Answers lie below 100, so adding 100 is wrong whatever the question.
    gate.answer(gate.question().answer() + 100);  // wrong: asked again, nothing opened
    EXPECT_TRUE(gate.isOpen());
    EXPECT_TRUE(links.opened.empty());
    // Reads the question afresh after the wrong try. For 7, 107 becomes "107" and dropping the
    // first character leaves "07", always two digits.
    std::string answer = std::to_string(100 + gate.question().answer()).substr(1);  // "07" for seven
    gate.typeDigit(answer[0] - '0');
    EXPECT_EQ(gate.typed(), answer.substr(0, 1));
    EXPECT_TRUE(links.opened.empty());
    // The second digit submits the answer by itself; there is no separate confirming step.
    gate.typeDigit(answer[1] - '0');
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://varnique.example/store"}));
    // A share waits behind the same gate, and closing it unanswered drops the request, so the
    // sheet stays empty.
    gate.share("/tmp/x.png", "s", "m", true);
    gate.close();
    world.frame(kFrame);
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(world.findByPath("Camera/GrownUpGate"), nullptr);
}
