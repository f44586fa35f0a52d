#pragma once

#include <string>

namespace varnique::app {

// The per-user data folder: $XDG_DATA_HOME/varnique, else ~/.local/share/varnique ("" when
// neither is known).
std::string defaultDataFolder();

}  // namespace varnique::app
