#pragma once

#include <string>

// The per-user data folder: $XDG_DATA_HOME/varnique, else ~/.local/share/varnique ("" when
// neither is known).
std::string defaultDataFolder();

// Makes the folder when missing and checks that it takes files. Returns "" when it is
// usable, else why not.
std::string prepareDataFolder(const std::string& folder);
