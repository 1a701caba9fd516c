#pragma once

#include "engine/core/Template.h"

namespace content {

// Character selection (CharacterSelection and its carousel Character_Selection): the four
// characters on a small stage in front of the camera, "PreviousButton" and "NextButton",
// the name and perk under the model, "SelectButton" or "BuyCharacterButton", a row of
// "CharacterButton0".."CharacterButton3" with owned marks or prices, "BackButton",
// "CharactersStoreButton", "CharactersHomeButton", and the not-enough-coins popup with
// "CharacterWatchButton" and "CharacterCloseButton".
// Builds the Character_Selection carousel (game/screens/menus/Character_Selection.h).
engine::Template CharacterSelectionScreen();

}  // namespace content
