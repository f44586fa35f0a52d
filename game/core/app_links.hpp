#pragma once

#include <string>

#include "engine/core/settings.hpp"

// The few values that are settings rather than layout: where the game's links and shares point.
// The game only reads them; an empty or missing entry gives the default.
namespace varnique::app_links {

inline constexpr const char* kStorePageLinkKey = "storePageLink";
inline constexpr const char* kStorePageLinkDefault = "https://varnique.example/store";
inline constexpr const char* kFeedbackAddressKey = "feedbackAddress";
inline constexpr const char* kFeedbackAddressDefault = "feedback@varnique.example";
inline constexpr const char* kMoreGamesLinkKey = "moreGamesLink";
inline constexpr const char* kMoreGamesLinkDefault = "https://varnique.example/more-games";
inline constexpr const char* kShareAuthorityKey = "shareAuthority";
inline constexpr const char* kShareAuthorityDefault = "com.varnique.game.fileprovider";

// The checks the stored values must pass before they enter a link; a value that fails gives the
// default and a warning.
bool isHttpsLink(const std::string& value);
bool isMailAddress(const std::string& value);

std::string storePageLink(const eng::Settings& s);
std::string feedbackAddress(const eng::Settings& s);
std::string moreGamesLink(const eng::Settings& s);
std::string shareAuthority(const eng::Settings& s);

}  // namespace varnique::app_links
