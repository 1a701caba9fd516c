#pragma once

#include "engine/core/Template.h"

namespace content {

// The screen between runs. Its buttons, each reachable by name: "PlayButton", "StoreButton",
// "CharactersButton", "MissionsButton", "DailyChallengeButton", "UnicornButton",
// "FreeCoinsButton", "MenuButton" and the side menu's "SettingsButton", "SoundButton",
// "ConsentButton", "RateButton", "MoreGamesButton", "LeaderboardButton"; on the loading
// overlay "Watch2xButton" and "No2xButton"; "CollectCoinsButton" on the free-coins reward;
// "WithdrawYesButton" and "WithdrawNoButton"; the consent popup's "AcceptButton",
// "ConsentOkButton" and "PrivacyPolicyButton"; "GameTile0" to "GameTile2" and
// "MoreGamesCloseButton" on the more-games panel.
// Builds the MainMenuScreen behaviour (game/screens/menus/MainMenuScreen.h).
engine::Template MainMenu();

}  // namespace content
