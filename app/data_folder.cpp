/*
 * Builds the per-user data path from the environment alone and creates nothing; an empty or
 * relative XDG_DATA_HOME is passed over for HOME.
 */
#include "app/data_folder.hpp"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace varnique::app {

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return (fs::path(xdg) / "varnique").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "varnique").string();
    return {};
}

}  // namespace varnique::app
