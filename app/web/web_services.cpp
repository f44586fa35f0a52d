/*
 * Passes links, shared pictures and gallery pictures from the game to the browser through small
 * JavaScript functions. Pictures travel as files: the C++ side gives a path in the page's file
 * system, and the JavaScript reads the bytes there and wraps them for a share or a download. A
 * gallery save encodes and writes the picture at once, but its download runs in a callback handed
 * to the grown-up gate. guardDownloads() therefore has to supply that gate before save() can
 * succeed.
 */
#include "app/web/web_services.hpp"

#include <emscripten.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/png.hpp"
#include "game/platform/grown_up_gate.hpp"

namespace varnique::app {

namespace {

// Null until guardDownloads() sets it, and save() refuses while it is null. This code never
// deletes the gate.
varnique::GrownUpGate* downloadGate = nullptr;

// clang-format off
EM_JS(int, varniqueOpenLink, (const char* url), {
    const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});

// The Blob holds its own copy of the bytes, so the caller may delete the file once this returns,
// as save()'s callback does. 1 means the click was made, not that the browser finished saving; an
// unreadable file makes readFile throw and gives 0.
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
        // The click only starts the download, so the URL stays valid for ten more seconds before
        // its memory is given up.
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
        // share() settles later, so 1 means handed over, not sent. A dismissed sheet rejects the
        // promise, which is swallowed here.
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
    // The check comes first, so a refused URL reaches the log but not window.open.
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
    // 0 is an unreadable file, 1 the share sheet, 2 a download; both 1 and 2 count as shared.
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
    if (!downloadGate) {
        eng::logWarning("gallery: no grown-up gate, the picture " + baseName + " is not downloaded");
        return std::nullopt;
    }
    std::vector<std::uint8_t> png = eng::encodePng(image);
    if (png.empty()) {
        eng::logWarning("gallery: the picture " + baseName + " could not be encoded");
        return std::nullopt;
    }
    // The page's memory holds one picture while the gate waits, and none once the download has it
    // (the browser's file system keeps no gallery, and cannot link files as the desktop's store does).
    std::error_code ec;
    if (!waiting_.empty()) std::filesystem::remove(waiting_, ec);
    // the name the browser saves it under: "Varnique 2026-12-25_10-00-00.png", its album's name first
    const std::string name = (baseName.rfind(album, 0) == 0 ? baseName : album + " " + baseName) + ".png";
    const std::filesystem::path path = std::filesystem::path(root()) / name;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes the stream, so a write that fails late still shows in the check below.
    out.close();
    if (!out) {
        eng::logWarning("gallery: the picture " + name + " could not be written");
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    waiting_ = path.string();
    // The callback keeps its own copies of path and name, but also `this`, so the store must
    // outlive it.
    downloadGate->guard([this, file = waiting_, name] {
        if (downloadFile(file, name))
            eng::logInfo("gallery: downloaded " + name);
        else
            eng::logWarning("gallery: the picture could not be downloaded");
        std::error_code gone;
        std::filesystem::remove(file, gone);
        // A later save may have put its own file in waiting_ by now; that one must stay.
        if (waiting_ == file) waiting_.clear();
    });
    return waiting_;
}

void guardDownloads(varnique::GrownUpGate* gate) {
    downloadGate = gate;
}

bool downloadFile(const std::string& path, const std::string& name) {
    return varniqueDownload(path.c_str(), name.c_str()) != 0;
}

}  // namespace varnique::app
