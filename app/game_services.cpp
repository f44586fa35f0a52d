#include "app/game_services.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/desktop_notifications.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/toolkit.hpp"
#include "engine/ui/tween.hpp"
#include "game/capture/capture_gallery_screenshot.hpp"
#include "game/scene/grown_up_gate_layout.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#if defined(__EMSCRIPTEN__)
#include "app/web/web_services.hpp"
#endif

namespace varnique::app {

namespace {
// The system's GL driver keeps allocations for the life of the process; the leak checker of the
// sanitizer build looks away while it loads, and keeps watching everything of ours.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
};
}  // namespace

GameServices::GameServices() {
    const char* check = std::getenv("VARNIQUE_CHECK_DRAWING");
    checkPartial_ = check && std::string_view(check) == "partial";
}

bool GameServices::displayNamed() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas is the screen
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#endif
}

namespace {
// Mesa's software rasteriser's threads for the game: with frames drawn where they changed, two draw
// a pulse or a stroke as cheaply as none or fifteen (measured) and keep a whole frame off one core.
constexpr int kSoftwareRasterThreads = 2;
}  // namespace

std::unique_ptr<GameServices> GameServices::open(bool headless, int width, int height,
                                                 const std::string& dataFolder) {
    eng::chooseSoftwareRasterThreads(kSoftwareRasterThreads);
    std::unique_ptr<GameServices> s(new GameServices());
    s->size_ = {width, height};
    if (!headless && !displayNamed()) {
        eng::logWarning("No display (neither WAYLAND_DISPLAY nor DISPLAY is set): playing headless");
        headless = true;
    }
    if (!s->openPlatform(headless)) {
        if (headless) return nullptr;
        eng::logWarning("No game window could be made; playing headless instead");
        if (!s->openPlatform(true)) return nullptr;
    }
    s->makeServices(s->platform_->headless(), dataFolder);
    s->windowed_ = !s->platform_->headless();
    return s;
}

std::unique_ptr<GameServices> GameServices::beforeWindow(int width, int height,
                                                         const std::string& dataFolder) {
    eng::chooseSoftwareRasterThreads(kSoftwareRasterThreads);
    std::unique_ptr<GameServices> s(new GameServices());
    s->size_ = {width, height};
    s->makeServices(false, dataFolder);
    s->windowed_ = true;
    return s;
}

bool GameServices::openWindow() {
    if (!openPlatform(false) || platform_->headless()) {
        platform_.reset();
        eng::logWarning("No game window could be made; playing headless instead");
        return false;
    }
    return true;
}

void GameServices::drawOnWindow(eng::World& world) {
    eng::ScreenSize size = platform_->screenSize();
    world.setScreenSize(size.width, size.height);
    if (render_) render_->setRenderer(&platform_->renderer());
}

std::vector<const eng::Texture*> GameServices::picturesNotDecoded() const {
    std::vector<const eng::Texture*> out;
    if (!render_) return out;
    for (const eng::DrawCommand& c : render_->drawList().commands())
        if (c.texture && !c.texture->loaded()) out.push_back(c.texture);
    return out;
}

void GameServices::showPlayedFrame(eng::World& world, eng::ScreenSize playedAt) {
    // The frame as played, unless the window's size differs from the one it was laid out for.
    if (playedAt == platform_->screenSize())
        render_->ensureDrawn(world);
    else
        render_->drawNow(world);
    present();
}

bool GameServices::openPlatform(bool headless) {
    eng::PlatformOptions po;
    po.size = size_;
    po.headless = headless;
    {
        DriverAllocations driver;
        platform_ = eng::SdlPlatform::open(po);
    }
    if (!platform_) return false;
    // The driver builds its drawing state on the first frame: draw one while it may.
    DriverAllocations driver;
    eng::SdlRenderer& r = platform_->renderer();
    r.beginFrame(size_.width, size_.height);
    r.warmUp();
    return true;
}

void GameServices::makeServices(bool recorded, const std::string& dataFolder) {
    if (recorded) {
        audio_ = std::make_unique<eng::NullAudioDevice>();
    } else {
        // Before the window, when the world is built meanwhile, this is SDL's first start: it keeps
        // its connection to the system's message bus for the life of the process, as the driver does.
        DriverAllocations system;
        audio_ = std::make_unique<eng::SdlAudioDevice>();
    }
    std::string fonts = eng::defaultResourceRoot() + "/Fonts/";
    text_ = std::make_unique<eng::SdlTextRasterizer>(fonts + "ComicNeue-Regular.otf",
                                                     fonts + "ComicNeue-Bold.otf");
    // Headless, pictures stay inside the data folder (none without one, never the working folder).
    pictures_ = recorded ? std::make_unique<eng::PictureStore>(dataFolder, "Pictures")
                         : std::make_unique<eng::PictureStore>(eng::userPicturesFolder());
    pictures_->removeLeftovers(CaptureGalleryScreenshot::kAlbum);
    gallery_ = std::make_unique<GallerySaver>(*this, *pictures_);
#if defined(__EMSCRIPTEN__)
    if (!recorded) {
        pictures_ = std::make_unique<WebPictureStore>("/tmp/pictures");
        gallery_ = std::make_unique<GallerySaver>(*this, *pictures_);
        links_ = std::make_unique<WebLinkOpener>();
        share_ = std::make_unique<WebShareSheet>();
        notifications_ = std::make_unique<RecordingNotifications>();
        return;
    }
#endif
    if (recorded) {
        links_ = std::make_unique<eng::RecordingLinkOpener>();
        share_ = std::make_unique<eng::RecordingShareSheet>();
        notifications_ = std::make_unique<RecordingNotifications>();
    } else {
        links_ = std::make_unique<eng::DesktopLinkOpener>();
        share_ = std::make_unique<eng::DesktopShareSheet>();
        notifications_ = std::make_unique<DesktopNotifications>(eng::defaultResourceRoot() + "/UI/logo.png");
    }
}

void GameServices::install(eng::World& world, std::optional<unsigned> seed) {
    gate_ = seed ? std::make_unique<GrownUpGate>(world, *links_, *share_, buildGrownUpGate, *seed)
                 : std::make_unique<GrownUpGate>(world, *links_, *share_, buildGrownUpGate);
    world.setService<eng::AudioDevice>(audio_.get());
    world.setService<eng::TextRasterizer>(text_.get());
    world.setService<eng::ScreenCapture>(this);
    world.setService<GallerySaver>(gallery_.get());
    world.setService<GrownUpGate>(gate_.get());
    world.setService<BackKeyOverlay>(gate_.get());
    world.setService<eng::LinkOpener>(gate_.get());
    world.setService<eng::ShareSheet>(gate_.get());
    world.setService<NotificationService>(notifications_.get());
    // Before the window opens: the size asked for (openWindow() sets the window's).
    eng::ScreenSize size = platform_ ? platform_->screenSize() : size_;
    world.setScreenSize(size.width, size.height);
    render_ = &eng::ui::installToolkit(world);
    if (auto* tweens = world.system<eng::ui::TweenSystem>()) tweens->paced = windowed_;
    if (platform_) render_->setRenderer(&platform_->renderer());
    render_->setClearColor({0.99f, 0.93f, 0.96f, 1});
    render_->setRedraw(redraw_);
    world_ = &world;
}

namespace {

// A frame drawn stretched over a surface of another size, read back at the screen's own size.
eng::Image atScreenSize(eng::Image img, const eng::World& world) {
    const int w = world.screenWidth(), h = world.screenHeight();
    if (w <= 0 || h <= 0 || (img.width == w && img.height == h) || img.width <= 0 || img.height <= 0)
        return img;
    eng::Image out;
    out.width = w;
    out.height = h;
    out.channels = img.channels;
    const std::size_t c = static_cast<std::size_t>(img.channels);
    const std::size_t inRow = static_cast<std::size_t>(img.width) * c,
                      outRow = static_cast<std::size_t>(w) * c;
    out.data.resize(outRow * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int sy = static_cast<int>((y + 0.5) * img.height / h);
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>((x + 0.5) * img.width / w);
            const std::uint8_t* from =
                &img.data[static_cast<std::size_t>(sy) * inRow + static_cast<std::size_t>(sx) * c];
            std::copy(from, from + c,
                      &out.data[static_cast<std::size_t>(y) * outRow + static_cast<std::size_t>(x) * c]);
        }
    }
    return out;
}

}  // namespace

std::optional<eng::Image> GameServices::captureScreen() {
    if (render_ && world_) render_->ensureDrawn(*world_);
    std::optional<eng::Image> img = platform_->renderer().capture();
    if (img && world_) img = atScreenSize(std::move(*img), *world_);
    return img;
}

eng::Image GameServices::drawNow(eng::World& world, eng::ui::DrawArea area) {
    render_->drawNow(world, area);
    eng::Image img = atScreenSize(platform_->renderer().capture(), world);
    present();
    return img;
}

void GameServices::resize(eng::World& world, int width, int height) {
    platform_->fitWindow(width, height);
    world.setScreenSize(width, height);
    if (render_) render_->invalidate();
}

void GameServices::present() {
    if (!render_ || !render_->needsPresent()) return;
    platform_->renderer().present();
    render_->presented();
#if defined(__GLIBC__)
    if (!shownOnce_) {
        // Pictures and their GPU copies come and go in blocks of megabytes. Left to itself the
        // allocator raises its threshold for mapping such blocks after the first is freed, and later
        // ones land on the heap, whose freed space is seldom given back: resident memory would keep
        // every peak. Set once the first frame is shown: until then the heap's reuse of freed blocks
        // spares the start-up fresh pages.
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    }
#endif
    if (!shownOnce_ && firstShown_) firstShown_();
    shownOnce_ = true;
}

}  // namespace varnique::app
