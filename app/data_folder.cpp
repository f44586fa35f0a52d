#include "app/data_folder.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "varnique").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "varnique").string();
    return {};
}

std::string prepareDataFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(folder, ec)) return "it is not a folder";
    // Writing a file is the only sure test: permissions alone miss read-only mounts.
    std::string probe = (fs::path(folder) / (".write-test-" + std::to_string(::getpid()))).string();
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return std::strerror(errno);
    bool ok = std::fputc('x', f) != EOF;
    ok = std::fclose(f) == 0 && ok;
    fs::remove(probe, ec);
    return ok ? "" : "a test file could not be written";
}
