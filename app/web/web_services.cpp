#include "app/web/web_services.hpp"

#include <emscripten.h>

#include <filesystem>

#include "engine/core/log.hpp"

namespace {

// clang-format off
EM_JS(int, varniqueOpenLink, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});

EM_JS(int, varniqueDownload, (const char* path, const char* name), {
    try {
        const bytes = FS.readFile(UTF8ToString(path));
        const url = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
        const a = document.createElement("a");
        a.href = url;
        a.download = UTF8ToString(name);
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});

// The Web Share API where the browser has it and can share files; otherwise a download.
EM_JS(int, varniqueShare, (const char* path, const char* name, const char* subject, const char* message), {
    let bytes;
    try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return 0; }
    const file = new File([bytes], UTF8ToString(name), {type: "image/png"});
    const data = {title: UTF8ToString(subject), text: UTF8ToString(message), files: [file]};
    if (navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).catch(() => {});
        return 1;
    }
    const url = URL.createObjectURL(file);
    const a = document.createElement("a");
    a.href = url;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    return 2;
});
// clang-format on

}  // namespace

bool WebLinkOpener::open(const std::string& url) {
    if (!eng::isSafeLink(url)) {
        eng::logWarning("links: not opened, not a link the game opens: " + url);
        return false;
    }
    bool opened = varniqueOpenLink(url.c_str()) != 0;
    eng::logInfo(std::string("links: ") + (opened ? "opened " : "the browser kept closed ") + url);
    return opened;
}

bool WebShareSheet::share(const std::string& mediaPath, const std::string& subject,
                          const std::string& message, bool) {
    std::string name = std::filesystem::path(mediaPath).filename().string();
    int how = varniqueShare(mediaPath.c_str(), name.c_str(), subject.c_str(), message.c_str());
    if (how == 0) {
        eng::logWarning("share: the picture " + mediaPath + " could not be read");
        return false;
    }
    eng::logInfo(std::string("share: ") + (how == 1 ? "the browser's share sheet" : "downloaded") + " " +
                 name);
    return true;
}

std::optional<std::string> WebPictureStore::save(const eng::Image& image, const std::string& baseName,
                                                 const std::string& album) {
    std::optional<std::string> written = PictureStore::save(image, baseName, album);
    if (!written) return written;
    std::string name = album + "-" + std::filesystem::path(*written).filename().string();
    if (!downloadFile(*written, name)) eng::logWarning("gallery: the picture could not be downloaded");
    std::error_code ec;
    std::filesystem::remove(*written, ec);  // the download holds it; the page keeps no copy
    return written;
}

bool downloadFile(const std::string& path, const std::string& name) {
    return varniqueDownload(path.c_str(), name.c_str()) != 0;
}
