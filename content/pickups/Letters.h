#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "game/challenge/Words.h"

namespace content {

// A letter of the day's word on the track: a large upright block glyph that the runner
// touches (tag "alphabet"), lifted off trains and cleared behind the camera like a power-up.
engine::Template LetterPickup(char letter);

// A capital cut into blocks, one unit high, centred on the origin, facing -z.
engine::MeshPtr BlockLetter(char letter);

// The letter on a rounded tile: grey while it is still to be found, green once picked.
engine::Sprite LetterPicture(char letter, bool picked);

// The daily word list with each letter's pickup and pictures, all letters unpicked.
const std::vector<Words>& DailyWordList();

}  // namespace content
