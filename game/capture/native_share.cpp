/*
 * Checks a share request before handing it to the world's share sheet. The media path is tested
 * first, then the authority, and the sheet is looked up last, so bad arguments throw even where no
 * sheet exists; a good request then does nothing.
 */
#include "game/capture/native_share.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/core/world.hpp"
#include "engine/platform/services.hpp"

namespace varnique {

void NativeShare::share(eng::World& world, const std::optional<std::string>& mediaPath,
                        const std::optional<std::string>& subject, const std::optional<std::string>& message,
                        bool isImage, const std::optional<std::string>& authority) {
    std::string media = mediaPath.value_or("");
    std::error_code ec;
    // An empty path skips the test, so a share of text alone passes. With the error code overload
    // a failed lookup gives false instead of a filesystem exception, and the file counts as not
    // found.
    if (!media.empty() && !std::filesystem::exists(media, ec))
        throw std::runtime_error("File not found at " + media);
    if (authority.value_or("").empty()) throw std::runtime_error("Parameter 'authority' is null or empty!");
    if (eng::ShareSheet* sheet = world.service<eng::ShareSheet>())
        sheet->share(media, subject.value_or(""), message.value_or(""), isImage);
}

}  // namespace varnique
