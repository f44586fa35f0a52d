#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/core/input.hpp"

struct SDL_Window;
union SDL_Event;

namespace eng {

enum class RenderChoice { Auto, Software };

struct PlatformOptions {
    std::string title = "Varnique";
    ScreenSize size{1280, 720};  // the window's size in screen points, or the headless screen
    bool headless = false;
    RenderChoice render = RenderChoice::Auto;  // Auto: GL first, software where GL cannot be had
    bool vsync = true;                         // windows only
    bool fullscreen = false;
};

// Mesa's software rasteriser starts a thread for every core, and a frame that draws a few small
// rectangles spends more waking them than drawing. Sets LP_NUM_THREADS to `threads` where the GL
// driver will be that one (no GPU device, or software GL asked for) and the user has not set it;
// true when it did. Before GL loads and before any other thread starts (it changes the environment).
bool chooseSoftwareRasterThreads(int threads);

// The window (resizable, high-DPI, F11 toggles fullscreen) or the headless screen, with its
// renderer and event pump. Headless uses SDL's offscreen video driver with GL, or SDL's
// software renderer on a memory surface when that fails; it has no events of its own.
class SdlPlatform {
  public:
    // Null when no window could be made (said in one log line); headless always succeeds
    // unless memory runs out.
    static std::unique_ptr<SdlPlatform> open(const PlatformOptions& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    // The screen in drawable pixels, what the UI lays out on and what events report.
    ScreenSize screenSize() const { return renderer_->outputSize(); }
    bool headless() const { return window_ == nullptr || headlessVideo_; }

    // Moves window events into `input` (touches, the mouse as finger 0, Back/U/F11);
    // false once the player closed the window.
    bool pumpEvents(Input& input);
    // The same, first sleeping up to `timeoutMs` until an event comes.
    bool waitEvents(Input& input, int timeoutMs);
    // The window lost its picture since the last call (shown, uncovered, resized).
    bool takeExposed();
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Makes the window `width` x `height` in the desktop's (or page's) units; true when it changed.
    bool fitWindow(int width, int height);

    // Turns one SDL event into input events; public so it can be tested without a device.
    void translate(const SDL_Event& e, Input& input);
    bool quitRequested() const { return quit_; }
    // Events translated so far: one came while the game slept through resting frames.
    long eventsSeen() const { return eventsSeen_; }

  private:
    SdlPlatform() = default;
    int fingerSlot(std::int64_t sdlFinger, bool create);
    Vec2 fromWindowPoint(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;

    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
    bool headlessVideo_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    long eventsSeen_ = 0;
    bool mouseDown_ = false;
    bool exposed_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    std::vector<std::pair<std::int64_t, int>> fingers_;  // SDL finger id -> our finger id (1, 2, ...)
};

}  // namespace eng
