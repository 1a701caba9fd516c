#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

namespace content {

constexpr int kCharacterCount = 4;
// What the screens call each character, by index.
inline constexpr std::array<const char*, kCharacterCount> kCharacterNames{"Pip", "Juno", "Bo", "Mira"};

// The outfit colours of a character, for pictures of it on the screens.
struct CharacterColours {
    unsigned skin, top, legs, hair;
};
CharacterColours ColoursOf(int character);

// A runner figure (limbs as child transforms, knees and elbows included) with the clips
// "Run", "Jump", "Roll", "Flying", "DeathOne", "Idle" (at rest on the screens between runs)
// and "Cheer" (a new best score).
void BuildRunnerModel(engine::GameObject& root, int character);
// The soft shadow under the runner's feet, shown while it stands on something; `runner`
// carries the character controller.
void AddGroundShadow(engine::GameObject& runner);
// A rider sitting on the unicorn, with "Flying" (riding) and "GirlRoll".
void BuildRiderModel(engine::GameObject& root, int character);
// The unicorn, with "UnicornRuns" and "UnicornJump".
void BuildUnicornModel(engine::GameObject& root);

}  // namespace content
