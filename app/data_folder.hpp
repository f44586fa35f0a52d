#pragma once

#include <string>

// The per-user data folder: $XDG_DATA_HOME/varnique, else ~/.local/share/varnique ("" when
// neither is known).
std::string defaultDataFolder();
