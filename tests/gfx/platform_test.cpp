/*
 * Feeds hand-made SDL events to a headless 200 x 100 platform and checks the touches, keys and
 * quit flag that come out, then checks how the software rasteriser's thread count is picked from
 * the environment. Events pass through translate into an Input, and beginFrame turns them into the
 * state of one frame. The Input lives as long as its test, so a later frame builds on what earlier
 * ones left held.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/sdl_platform.hpp"

namespace {

using T = eng::InputEvent::Type;

// The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID there marks a press that
// SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Sets no button state, so whether a motion is a drag or a hover has to come from the presses fed
// before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// x and y are fractions of the window, counted from the top left: 0.25 of the 200 width is 50.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

class Events : public ::testing::Test {
  protected:
    // A failed open is a fatal failure, after which GoogleTest skips the test body, so frame can
    // use platform_ without a check.
    void SetUp() override {
        eng::PlatformOptions o;
        o.headless = true;
        o.render = eng::RenderChoice::Software;
        o.size = {200, 100};
        platform_ = eng::SdlPlatform::open(o);
        ASSERT_TRUE(platform_);
    }
    // Feeds the events and returns the touches of the frame they make.
    std::vector<eng::Touch> frame(std::initializer_list<SDL_Event> events) {
        // The events go in before beginFrame; fed after it, they would miss the frame whose
        // touches are returned.
        for (const auto& e : events) platform_->translate(e, input_);
        input_.beginFrame();
        return input_.touches();
    }
    std::unique_ptr<eng::SdlPlatform> platform_;
    eng::Input input_;
};

TEST_F(Events, TheMouseIsFingerZeroWithYUp) {
    auto t = frame({mouseMotion(10, 10), mouseButton(SDL_MOUSEBUTTONDOWN, 20, 30)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, eng::TouchPhase::Began);
    // The y is turned over within the height of 100: 100 - 30 - 0.5 = 69.5. The position is that
    // of the press, not of the motion before it.
    EXPECT_EQ(t[0].position, (eng::Vec2{20.5f, 69.5f}));  // the pixel's centre
    EXPECT_TRUE(input_.mouseHeld());

    // A right press while the left button is held neither adds a second touch nor restarts the
    // first.
    t = frame({mouseMotion(25, 40), mouseButton(SDL_MOUSEBUTTONDOWN, 25, 40, 0, SDL_BUTTON_RIGHT)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(t[0].position, (eng::Vec2{25.5f, 59.5f}));

    t = frame({mouseButton(SDL_MOUSEBUTTONUP, 25, 40)});
    EXPECT_EQ(t[0].phase, eng::TouchPhase::Ended);
    EXPECT_FALSE(input_.mouseHeld());
    EXPECT_TRUE(frame({mouseMotion(50, 50)}).empty());  // hovering is no touch
    EXPECT_EQ(input_.mousePosition(), (eng::Vec2{50.5f, 49.5f}));
}

TEST_F(Events, TouchesKeepTheirOwnIdsAndSyntheticCopiesAreDropped) {
    auto t = frame({finger(SDL_FINGERDOWN, 901, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.5f, 0.1f),
                    // what SDL would echo: the touch as a mouse, the mouse as a touch
                    mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID),
                    finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)});
    // Four events leave two touches. Their ids start at 1, as 0 is the mouse, and they get no half
    // pixel: the second y is (1 - 0.1) * 100 = 90.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].fingerId, 1);
    EXPECT_EQ(t[0].position, (eng::Vec2{50, 50}));
    EXPECT_EQ(t[1].fingerId, 2);
    EXPECT_EQ(t[1].position, (eng::Vec2{100, 90}));

    // Finger 12345 never went down, so its motion makes no touch, and the echoed mouse motion must
    // not move the mouse position.
    t = frame({finger(SDL_FINGERUP, 901, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 77, 0.5f, 0.2f),
               mouseMotion(60, 60, SDL_TOUCH_MOUSEID), finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f)});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(t[1].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(input_.mousePosition(), (eng::Vec2{}));

    t = frame({finger(SDL_FINGERDOWN, 3, 0, 0)});  // takes the freed id 1
    // Finger 77 is still held and comes first with id 2, so the list is not sorted by id.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[1].phase, eng::TouchPhase::Began);
}

TEST_F(Events, KeysAndQuit) {
    for (auto [sdlKey, want] : {std::pair{SDLK_ESCAPE, eng::Key::Back},
                                {SDLK_AC_BACK, eng::Key::Back},
                                {SDLK_u, eng::Key::U},
                                {SDLK_F11, eng::Key::F11}}) {
        // Each key has a frame to itself, so one press cannot satisfy the check of another, which
        // matters for the two that both give Back.
        frame({key(sdlKey)});
        EXPECT_TRUE(input_.keyPressed(want)) << sdlKey;
    }
    frame({key(SDLK_ESCAPE, true), key(SDLK_a)});
    EXPECT_FALSE(input_.backPressed());  // held keys repeat: one press only
    EXPECT_FALSE(platform_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    frame({quit});
    EXPECT_TRUE(platform_->quitRequested());
    // The quit went straight to translate, not through SDL's queue; the request outlasts its frame
    // and makes pumpEvents return false.
    EXPECT_FALSE(platform_->pumpEvents(input_));
}

TEST_F(Events, LosingFocusCancelsHeldFingers) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 20, 30), finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f)});
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    auto t = frame({lost});
    ASSERT_EQ(t.size(), 2u);
    for (const auto& touch : t) EXPECT_EQ(touch.phase, eng::TouchPhase::Cancelled) << touch.fingerId;
    EXPECT_EQ(t[1].position, (eng::Vec2{100, 50}));
    // The cancelled touches were reported for one frame and are gone, so their late releases find
    // nothing held.
    EXPECT_TRUE(frame({finger(SDL_FINGERUP, 8, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, 1, 1)}).empty());
}

}  // namespace

// The software rasteriser's threads are chosen where it will draw and the user chose none; a
// choice of the user's stands.
TEST(SoftwareRasterThreads, ChosenOnlyWhereTheUserChoseNone) {
    // The environment belongs to the whole process, so its values are put aside here and put back
    // at the end. The text is copied because setenv or unsetenv may spoil the pointer from getenv,
    // and nullopt keeps unset apart from empty.
    const char* saved[] = {"LP_NUM_THREADS", "GALLIUM_DRIVER", "LIBGL_ALWAYS_SOFTWARE"};
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const char* name : saved) {
        const char* v = std::getenv(name);
        before.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(name);
    }
    struct Case {
        const char *lp, *gallium, *software;
        bool chosen;
        const char* after;
    };
    const Case cases[] = {
        {"7", "llvmpipe", nullptr, false, "7"},
        {nullptr, "llvmpipe", nullptr, true, "2"},
        {nullptr, nullptr, "1", true, "2"},
        {nullptr, nullptr, "true", true, "2"},
    };
    for (const Case& c : cases) {
        // Without this, the 2 written in one case would pass for the user's choice in the next.
        for (const char* name : saved) unsetenv(name);
        if (c.lp) setenv("LP_NUM_THREADS", c.lp, 1);
        if (c.gallium) setenv("GALLIUM_DRIVER", c.gallium, 1);
        if (c.software) setenv("LIBGL_ALWAYS_SOFTWARE", c.software, 1);
        // An expectation, not an assertion: a failure here still lets the test reach the loop that
        // restores the environment.
        EXPECT_EQ(eng::chooseSoftwareRasterThreads(2), c.chosen);
        const char* now = std::getenv("LP_NUM_THREADS");
        EXPECT_STREQ(now ? now : "", c.after);
    }
    for (const auto& [name, value] : before) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
