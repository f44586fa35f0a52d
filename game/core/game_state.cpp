/*
 * Turns a state into its name and a name back into its state, both by searching one table, so the
 * two directions agree.
 */
#include "game/core/game_state.hpp"

#include <array>
#include <utility>

namespace varnique {

namespace {
// A state added to the enum needs a row here and a larger count; without the row gameStateName
// answers "?" and its name is not recognised.
constexpr std::array<std::pair<GameState, const char*>, 15> kNames{{
    {GameState::MainMenu, "MainMenu"},
    {GameState::HandWashPanel, "HandWashPanel"},
    {GameState::HandDecorationPanel, "HandDecorationPanel"},
    {GameState::SelectionScene, "SelectionScene"},
    {GameState::LevelSelection, "LevelSelection"},
    {GameState::IsolatedFingerPanel, "IsolatedFingerPanel"},
    {GameState::PrivacyPolicy, "PrivacyPolicy"},
    {GameState::ExitPopUp, "ExitPopUp"},
    {GameState::HandTap, "HandTap"},
    {GameState::Rateus, "Rateus"},
    {GameState::HandResetPopup, "HandResetPopup"},
    {GameState::FingerResetPopup, "FingerResetPopup"},
    {GameState::GDPRConsentPopup, "GDPRConsentPopup"},
    {GameState::GDPRConsentWithdrawalPopup, "GDPRConsentWithdrawalPopup"},
    {GameState::LeaveRoundPopup, "LeaveRoundPopup"},
}};
}  // namespace

const char* gameStateName(GameState state) {
    for (auto& [s, name] : kNames)
        if (s == state) return name;
    return "?";
}

// The match is exact, case included: "MainMenu" is found, "mainmenu" gives nothing.
std::optional<GameState> gameStateFromName(std::string_view name) {
    for (auto& [s, n] : kNames)
        if (name == n) return s;
    return std::nullopt;
}

}  // namespace varnique
