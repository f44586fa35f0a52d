#pragma once

#include <optional>
#include <string_view>

namespace varnique {

// The screens and popups; the numbers never leave the program, only the names do.
enum class GameState {
    MainMenu,
    HandWashPanel,
    HandDecorationPanel,
    SelectionScene,
    LevelSelection,
    IsolatedFingerPanel,
    PrivacyPolicy,
    ExitPopUp,
    HandTap,
    Rateus,
    HandResetPopup,
    FingerResetPopup,
    GDPRConsentPopup,
    GDPRConsentWithdrawalPopup,
    LeaveRoundPopup,
};

// The state's name exactly as declared ("MainMenu").
const char* gameStateName(GameState state);
// The state of that exact name, or nothing.
std::optional<GameState> gameStateFromName(std::string_view name);

}  // namespace varnique
