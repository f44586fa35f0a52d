#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/device.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/sdl_text.hpp"
#include "engine/platform/services.hpp"
#include "engine/ui/render_system.hpp"
#include "game/capture/gallery_saver.hpp"
#include "game/core/notifications.hpp"
#include "game/platform/grown_up_gate.hpp"

namespace eng {
class World;
}  // namespace eng

namespace varnique::app {

// Everything a world needs from the machine, for one front door: the screen and its renderer,
// sound, text, and the services that leave the game (behind the grown-up gate).
class GameServices : public eng::ScreenCapture {
  public:
    // Headless: recorded links, shares and reminders, pictures under the data folder, no sound.
    // Window: the desktop's handlers, the user's Pictures folder and the sound card. Both, and
    // beforeWindow(), choose the software GL's threads: call them before any other thread starts.
    static std::unique_ptr<GameServices> open(bool headless, int width, int height,
                                              const std::string& dataFolder);
    // A window's services without the window yet: the world can be built (at `width` x `height`, on
    // another thread) while openWindow() waits for the window and the GL driver, the slowest part of
    // a start.
    static std::unique_ptr<GameServices> beforeWindow(int width, int height, const std::string& dataFolder);
    // Opens the window of beforeWindow(), touching neither the world nor its textures. False, said in
    // the log, when no window can be made: these services have no screen then.
    bool openWindow();
    // Once the window is open and the world built: the world draws on the window, at its size.
    void drawOnWindow(eng::World& world);
    // The pictures of the last frame played that are not decoded yet (a frame played before the
    // window opened, to be drawn when it has).
    std::vector<const eng::Texture*> picturesNotDecoded() const;
    // Draws and shows, once the window is open, the frame played before it was, laid out again if the
    // window's size is not the one it was played at.
    void showPlayedFrame(eng::World& world, eng::ScreenSize playedAt);
    // DISPLAY or WAYLAND_DISPLAY names a display (a page always has its canvas).
    static bool displayNamed();

    // With a seed, the grown-up gate asks the same questions every run (the storm replays).
    void install(eng::World& world, std::optional<unsigned> seed = std::nullopt);
    std::optional<eng::Image> captureScreen() override;

    eng::SdlPlatform& platform() { return *platform_; }
    eng::ui::RenderSystem* renderSystem() { return render_; }
    varnique::GrownUpGate* gate() { return gate_.get(); }
    varnique::NotificationService& notifications() { return *notifications_; }
    // Draws the scene as it is now and reads the picture back (the runner's screenshots).
    eng::Image drawNow(eng::World& world, eng::ui::DrawArea area = eng::ui::DrawArea::Whole);
    // VARNIQUE_CHECK_DRAWING=partial: frames are drawn where they changed, headless too, and every
    // screenshot is held against the whole frame drawn anew.
    bool checksPartialDrawing() const { return checkPartial_; }
    // Shows the frame when one was drawn since the last time.
    void present();
    // Called once, right after the first frame is shown.
    void whenFirstShown(std::function<void()> fn) { firstShown_ = std::move(fn); }
    // The screen becomes `width` x `height` (the runner's `size`): a window takes that size; headless,
    // the drawing surface keeps the size it was made with, and what is read back from it is
    // brought to the screen's size.
    void resize(eng::World& world, int width, int height);
    // Which frames reach the renderer; set before install(). Headless draws only the pictures
    // asked for, a window only frames that changed.
    void setRedraw(eng::ui::Redraw r) {
        redraw_ = checkPartial_ && r == eng::ui::Redraw::OnRequest ? eng::ui::Redraw::WhenChanged : r;
    }

  private:
    GameServices();
    // The platform (a window, or headless) and a first frame drawn on it; false when none opens.
    bool openPlatform(bool headless);
    void makeServices(bool recorded, const std::string& dataFolder);
    std::unique_ptr<eng::SdlPlatform> platform_;
    std::unique_ptr<eng::AudioDevice> audio_;
    std::unique_ptr<eng::SdlTextRasterizer> text_;
    std::unique_ptr<eng::PictureStore> pictures_;
    std::unique_ptr<varnique::GallerySaver> gallery_;
    std::unique_ptr<eng::LinkOpener> links_;
    std::unique_ptr<eng::ShareSheet> share_;
    std::unique_ptr<varnique::GrownUpGate> gate_;
    std::unique_ptr<varnique::NotificationService> notifications_;
    eng::ui::RenderSystem* render_ = nullptr;
    eng::World* world_ = nullptr;
    eng::ScreenSize size_{1280, 720};  // the screen asked for
    eng::ui::Redraw redraw_ = eng::ui::Redraw::EveryFrame;
    bool shownOnce_ = false;
    bool checkPartial_ = false;
    bool windowed_ = false;  // a window or a page: invitations change their picture at their own pace
    std::function<void()> firstShown_;
};

}  // namespace varnique::app
