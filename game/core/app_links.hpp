#pragma once

#include <string>

#include "engine/core/settings.hpp"
#include "engine/core/world.hpp"

// Values that are settings rather than scene data. They are only ever read from the store
// (the game writes no key of its own for them), so a default holds until someone sets one.
inline constexpr const char* kStorePageLinkKey = "storePageLink";
inline constexpr const char* kFeedbackAddressKey = "feedbackAddress";
inline constexpr const char* kShareAuthorityKey = "shareAuthority";
inline constexpr const char* kDefaultStorePageLink = "https://varnique.example/store";
inline constexpr const char* kDefaultFeedbackAddress = "feedback@varnique.example";
inline constexpr const char* kDefaultShareAuthority = "com.varnique.game.fileprovider";

inline std::string storePageLink(eng::World& w) {
    return w.settings().getString(kStorePageLinkKey, kDefaultStorePageLink);
}
inline std::string feedbackAddress(eng::World& w) {
    return w.settings().getString(kFeedbackAddressKey, kDefaultFeedbackAddress);
}
inline std::string shareAuthority(eng::World& w) {
    return w.settings().getString(kShareAuthorityKey, kDefaultShareAuthority);
}
