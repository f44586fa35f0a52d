/*
 * Turns a tap on share into a picture and a message for the share sheet. The handler starts a
 * routine that waits for the end of the frame, captures the screen, strips its alpha, writes a PNG
 * under the data folder and hands the path to NativeShare. A failed capture throws, while a
 * missing data folder or a failed write logs a warning and ends the routine before anything is
 * shared.
 */
#include "game/capture/screenshot_sharer.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/stored_file.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"
#include "game/capture/native_share.hpp"
#include "game/core/app_links.hpp"
#include "game/core/hint.hpp"

namespace varnique {

void ScreenshotSharer::registerHandlers(eng::Handlers<ScreenshotSharer>& h) {
    h.on("OnShare", &ScreenshotSharer::onShare);
}

void ScreenshotSharer::onCreate() {
    world().services().provide(*this);
}

void ScreenshotSharer::onShare() {
    // Runs ahead of the routine, since the capture comes at the end of a frame and the hint must
    // be dealt with by then.
    Hint::keepOutOfPicture(world());
    startRoutine(takeSsAndShare());
}

eng::Routine ScreenshotSharer::takeSsAndShare() {
    eng::logInfo("Capture screen");
    co_await eng::waitEndOfFrame();
    eng::World& w = world();
    eng::ScreenCapture* capture = w.service<eng::ScreenCapture>();
    std::optional<eng::Image> frame = capture ? capture->captureScreen() : std::nullopt;
    if (!frame) throw std::runtime_error("The screen could not be captured");
    // The shared picture has no alpha channel: 24-bit RGB at the screen's size.
    eng::Image ss{frame->width, frame->height, 3, {}};
    // Both sides are widened before the multiplication, so the byte count of a large screen is not
    // computed in int.
    ss.data.reserve(static_cast<std::size_t>(frame->width) * static_cast<std::size_t>(frame->height) * 3);
    // Reads four bytes a pixel and keeps three: 8 bytes give steps at 0 and 4 and 6 bytes out. The
    // bound drops an incomplete last pixel instead of reading past the end.
    for (std::size_t i = 0; i + 3 < frame->data.size(); i += 4)
        ss.data.insert(ss.data.end(), {frame->data[i], frame->data[i + 1], frame->data[i + 2]});
    if (w.dataFolder().empty()) {
        // Never into the working folder: without a data folder there is nothing to share.
        eng::logWarning("The picture to share could not be saved: there is no data folder");
        co_return;
    }
    std::string filePath = (std::filesystem::path(w.dataFolder()) / kFileName).string();
    std::vector<std::uint8_t> png = eng::encodePng(ss);
    // This text stands when the PNG is empty, because the write is then skipped and has no chance
    // to put its own reason here.
    std::string why = "it could not be encoded";
    if (png.empty() || !eng::writeFileAtomically(filePath, png, &why)) {
        eng::logWarning("The picture to share could not be saved to " + filePath + " (" + why + ")");
        co_return;
    }
    NativeShare::share(w, filePath, std::string(kSubject),
                       std::string(kMessage) + "\n" + app_links::storePageLink(w.settings()), true,
                       app_links::shareAuthority(w.settings()));
}

}  // namespace varnique
