#pragma once

#include <string>

#include "engine/core/settings.hpp"

// The few values that are settings rather than layout: where the game's links and shares point.
// The game only reads them; an empty or missing entry gives the default.
namespace app_links {

inline constexpr const char* kStorePageLinkKey = "storePageLink";
inline constexpr const char* kStorePageLinkDefault = "https://varnique.example/store";
inline constexpr const char* kFeedbackAddressKey = "feedbackAddress";
inline constexpr const char* kFeedbackAddressDefault = "feedback@varnique.example";
inline constexpr const char* kShareAuthorityKey = "shareAuthority";
inline constexpr const char* kShareAuthorityDefault = "com.varnique.game.fileprovider";

inline std::string read(const eng::Settings& settings, const char* key, const char* fallback) {
    std::string value = settings.getString(key, fallback);
    return value.empty() ? std::string(fallback) : value;
}

inline std::string storePageLink(const eng::Settings& s) {
    return read(s, kStorePageLinkKey, kStorePageLinkDefault);
}
inline std::string feedbackAddress(const eng::Settings& s) {
    return read(s, kFeedbackAddressKey, kFeedbackAddressDefault);
}
inline std::string shareAuthority(const eng::Settings& s) {
    return read(s, kShareAuthorityKey, kShareAuthorityDefault);
}

}  // namespace app_links
