/*
 * Opens a window or a headless screen through SDL, falling back from GL to software drawing, and
 * turns SDL's events into the game's input events. open() starts a video driver, then makes the
 * window, then the renderer, and the destructor undoes these in reverse, also for a half-opened
 * platform. pumpEvents() and waitEvents() pass each event to translate(), which keeps the held
 * mouse button, the finger ids and the quit and exposed flags between calls. Positions are
 * converted to drawable pixels with y counted from the bottom.
 */
#include "engine/backend/sdl/sdl_platform.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/log.hpp"

namespace eng {

namespace {

// Left to itself SDL picks a different driver on every machine: name it, over any environment setting.
bool initVideo(const char* driver) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* current = SDL_GetCurrentVideoDriver();
    // A successful start is not enough: the driver that runs must be the one named.
    if (current && SDL_strcmp(current, driver) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Set after the shutdown, so that this is the message the caller reads from SDL_GetError().
    SDL_SetError("video driver %s was asked for, %s is running", driver, current ? current : "none");
    return false;
}

// No software entry: when GL fails, headless open() draws on a memory surface instead.
const std::vector<const char*> kGl{"opengl", "opengles2"};
#if defined(__EMSCRIPTEN__)
const std::vector<const char*> kGlThenSoftware{"opengles2", "software"};  // WebGL is GL ES 2
#else
const std::vector<const char*> kGlThenSoftware{"opengl", "opengles2", "software"};
#endif
const std::vector<const char*> kSoftware{"software"};

}  // namespace

bool chooseSoftwareRasterThreads(int threads) {
#if defined(__linux__)
    // Any value the user has set wins, even an empty one.
    if (std::getenv("LP_NUM_THREADS")) return false;
    // True when the variable is set to one of the values, ignoring case, so "TRUE" matches "true";
    // an unset variable matches nothing.
    auto named = [](const char* name, std::initializer_list<const char*> values) {
        const char* v = std::getenv(name);
        for (const char* w : values)
            if (v && SDL_strcasecmp(v, w) == 0) return true;
        return false;
    };
    // Mesa draws in software when asked to, and when there is no GPU device to drive.
    bool software = named("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"}) ||
                    named("GALLIUM_DRIVER", {"llvmpipe", "softpipe"});
    if (!software) {
        std::error_code ec;
        // Software is assumed until a device node such as card0 or renderD128 turns up. If the
        // directory cannot be opened, the error code makes the loop run zero times and the
        // assumption stands.
        software = true;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) software = false;
        }
    }
    if (!software) return false;
    // The final 0 tells setenv not to overwrite an existing value.
    return setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0) == 0;
#else
    (void)threads;
    return false;
#endif
}

std::unique_ptr<SdlPlatform> SdlPlatform::open(const PlatformOptions& o) {
    // The constructor is private, so make_unique cannot be used. Each early return below destroys
    // p, whose destructor releases whatever was opened so far.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // The mouse is finger 0 and touches are touches: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A zero or negative size is raised to 1 in that dimension, so 0 x 720 becomes 1 x 720.
    const ScreenSize size{std::max(1, o.size.width), std::max(1, o.size.height)};

    if (o.headless) {
        if (o.render == RenderChoice::Auto) {
            std::string why;
            if (!initVideo("offscreen")) {
                why = std::string("no offscreen video driver: ") + SDL_GetError();
            } else {
                // Recorded as soon as the driver runs, so the destructor shuts it down even if the
                // window or renderer then fails.
                p->videoInit_ = true;
                p->headlessVideo_ = true;
                p->window_ =
                    SDL_CreateWindow(o.title.c_str(), 0, 0, size.width, size.height, SDL_WINDOW_OPENGL);
                if (!p->window_)
                    why = std::string("no GL window: ") + SDL_GetError();
                else
                    p->renderer_ = SdlRenderer::forWindow(p->window_, kGl, false, &why);
                // The window is of no use without its GL renderer. Dropping it leaves window_
                // null, and the surface renderer below takes over.
                if (!p->renderer_ && p->window_) {
                    SDL_DestroyWindow(p->window_);
                    p->window_ = nullptr;
                }
            }
            if (!p->renderer_)
                logWarning("renderer: no headless GL (" + why + "), using the software renderer");
        }
        // Reached both when GL failed and when software was chosen; the latter never starts a
        // video driver at all.
        if (!p->renderer_) p->renderer_ = SdlRenderer::onSurface(size);
        return p->renderer_ ? std::move(p) : nullptr;
    }

    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // X11 first where both exist, as SDL 2.26 itself prefers: its Wayland windows may lack decorations.
    std::vector<const char*> drivers;
#if defined(__EMSCRIPTEN__)
    drivers.push_back("emscripten");  // the page's canvas
#endif
    // A variable that is set but empty counts as no display.
    if (x11 && *x11) drivers.push_back("x11");
    if (wayland && *wayland) drivers.push_back("wayland");
    if (drivers.empty()) {
        logWarning("window: no display (neither WAYLAND_DISPLAY nor DISPLAY is set)");
        return nullptr;
    }
    std::string failures;
    for (const char* driver : drivers) {
        // The first driver that starts is kept. Errors of those before it are gathered as "x11:
        // ...; wayland: ..." and logged only if none starts.
        if (initVideo(driver)) {
            p->videoInit_ = true;
            break;
        }
        failures += std::string(failures.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    if (!p->videoInit_) {
        logWarning("window: no video driver could be started (" + failures + ")");
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Asked for only when GL may be used, since creating a window with this flag can fail where
    // there is no GL.
    if (o.render == RenderChoice::Auto) flags |= SDL_WINDOW_OPENGL;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    p->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    bool gl = o.render == RenderChoice::Auto;
    if (!p->window_ && gl) {
        // No GL at all: a plain window still takes SDL's software renderer.
        gl = false;
        p->window_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags & ~static_cast<Uint32>(SDL_WINDOW_OPENGL));
    }
    if (!p->window_) {
        logWarning(std::string("window: cannot open a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Remembered so that the first F11 leaves fullscreen when the window started in it.
    p->fullscreen_ = o.fullscreen;
    std::string why;
    p->renderer_ = SdlRenderer::forWindow(p->window_, gl ? kGlThenSoftware : kSoftware, o.vsync, &why);
    if (!p->renderer_) {
        logWarning("window: no renderer for the window (" + why + ")");
        return nullptr;
    }
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The renderer draws into the window, so it must go first; left to the member's own destructor
    // it would outlive both the window and the video subsystem.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::setFullscreen(bool on) {
    if (!window_ || headlessVideo_) return;
    // fullscreen_ follows only a change that SDL accepted, so a failed switch does not upset the
    // next toggle.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool SdlPlatform::fitWindow(int width, int height) {
    if (!window_ || headlessVideo_) return false;
    int w = 0, h = 0;
    // Compared in window units, which on a high-DPI display differ from the drawable pixels of
    // screenSize().
    SDL_GetWindowSize(window_, &w, &h);
    if (w == width && h == height) return false;
    SDL_SetWindowSize(window_, width, height);
    return true;
}

bool SdlPlatform::pumpEvents(Input& input) {
    // Without a video driver there is nothing to poll, but a quit passed straight to translate()
    // is still reported.
    if (!videoInit_) return !quit_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, input);
    return !quit_;
}

bool SdlPlatform::waitEvents(Input& input, int timeoutMs) {
    if (!videoInit_) return !quit_;
    SDL_Event e;
    // The wait takes one event off the queue, so it must be translated here; pumpEvents() then
    // drains the rest. A timeout of zero or less does not sleep.
    if (timeoutMs > 0 && SDL_WaitEventTimeout(&e, timeoutMs)) translate(e, input);
    return pumpEvents(input);
}

bool SdlPlatform::takeExposed() {
    // Reading clears the flag, so a burst of expose events asks for one redraw.
    return std::exchange(exposed_, false);
}

Vec2 SdlPlatform::fromWindowPoint(float x, float y) const {
    ScreenSize out = renderer_->outputSize();
    int w = out.width, h = out.height;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    // Scales window units to drawable pixels. For a 1280x720 window with a 2560x1440 drawable both
    // factors are 2, and the point (0, 0) becomes (1, 1439). Without a window the factor is 1.
    float sx = w > 0 ? float(out.width) / float(w) : 1.0f;
    float sy = h > 0 ? float(out.height) / float(h) : 1.0f;
    // The centre of the pixel: the top row must still fall inside the screen, whose y < height.
    return {(x + 0.5f) * sx, float(out.height) - (y + 0.5f) * sy};
}

Vec2 SdlPlatform::fromNormalised(float x, float y) const {
    ScreenSize out = renderer_->outputSize();
    // SDL gives touches as fractions of the window from its top left, so only y is flipped: 0.25
    // on a 1440-pixel-high screen gives 1080.
    return {x * float(out.width), (1.0f - y) * float(out.height)};
}

// Maps SDL's finger id to a small one of ours, the same for as long as the finger is down. If 1
// and 3 are in use, a new finger gets 2.
int SdlPlatform::fingerSlot(std::int64_t sdlFinger, bool create) {
    for (auto& [sdl, ours] : fingers_)
        if (sdl == sdlFinger) return ours;
    // Moves and releases of an unknown finger, such as one cancelled earlier, get -1 and are
    // ignored by translate().
    if (!create) return -1;
    // The smallest free id from 1 up; 0 is the mouse.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void SdlPlatform::translate(const SDL_Event& e, Input& input) {
    using T = InputEvent::Type;
    // Counts every event, including those ignored below.
    ++eventsSeen_;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p = fromWindowPoint(float(e.button.x), float(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a second press or a release without a press, so downs and ups stay paired.
            // This also swallows the real release after a cancel on focus loss.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            input.push({down ? T::FingerDown : T::FingerUp, 0, p});
            input.setMouse(p, down);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = fromWindowPoint(float(e.motion.x), float(e.motion.y));
            // Hovering moves the stored mouse position but is no finger movement.
            if (mouseDown_) input.push({T::FingerMove, 0, p});
            input.setMouse(p, mouseDown_);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Only a press may claim a new id.
            int id = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
            T type = e.type == SDL_FINGERDOWN ? T::FingerDown
                     : e.type == SDL_FINGERUP ? T::FingerUp
                                              : T::FingerMove;
            input.push({type, id, p});
            // The id is freed after the event that carries it has been pushed, and can then go to
            // the next finger.
            if (type == T::FingerUp)
                std::erase_if(fingers_, [&](const auto& f) { return f.first == e.tfinger.fingerId; });
            break;
        }
        case SDL_KEYDOWN: {
            // Auto-repeat is ignored, or holding F11 would keep flipping fullscreen.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            Key key = Key::Other;
            if (k == SDLK_AC_BACK || k == SDLK_ESCAPE)
                key = Key::Back;
            else if (k == SDLK_u)
                key = Key::U;
            else if (k == SDLK_F11)
                key = Key::F11;
            if (key == Key::Other) break;
            // The toggle happens here, and the key is still passed on to the game.
            if (key == Key::F11) setFullscreen(!fullscreen_);
            input.push({T::KeyDown, 0, {}, key});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                exposed_ = true;
            // Of the window events, only loss of focus goes on to cancel held touches.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) break;
            [[fallthrough]];
        case SDL_APP_WILLENTERBACKGROUND:
            // A finger or button held while the window goes away would never come up.
            if (mouseDown_) {
                // Cleared so that later motion counts as hovering and the next press as a new one.
                mouseDown_ = false;
                input.push({T::FingerCancel, 0, input.mousePosition()});
                input.setMouse(input.mousePosition(), false);
            }
            for (auto& f : fingers_) {
                const Touch* t = input.touch(f.second);
                // Cancelled at its last known position, or at the default Vec2 when the input no
                // longer has that touch.
                input.push({T::FingerCancel, f.second, t ? t->position : Vec2{}});
            }
            // Emptied only after the loop, which needs the ids for the cancel events. Late events
            // of these fingers then find no id.
            fingers_.clear();
            break;
        default:
            break;
    }
}

}  // namespace eng
