#pragma once

#include <array>
#include <string_view>

namespace holdout::menu_buttons {

// The UI buttons that the program's keys and pad buttons reach, each named after the
// operation it is bound to.
inline constexpr std::string_view kPauseGame = "PauseGame";    // GameMenu: pauses the match
inline constexpr std::string_view kResumeGame = "ResumeGame";  // GameMenu: the match runs on
inline constexpr std::string_view kDoneButton = "DoneButton";  // GameMenu: closes the settings panel
inline constexpr std::string_view kBackButton = "BackButton";  // ModeSceneScript: back to the title
inline constexpr std::string_view kButtonExit = "ButtonExit";  // ResultsSceneScript: back to the title

// Every name above.
inline constexpr std::array<std::string_view, 5> kAll{kPauseGame, kResumeGame, kDoneButton, kBackButton, kButtonExit};

}  // namespace holdout::menu_buttons
