#pragma once

#include <vector>

#include "content/screens/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class DailyChallengeManager;
class HudController;

namespace content {

// A centred row of letter slots, one per letter of the longest word, hidden until the day's
// word shows its letters in them.
std::vector<engine::Ref<engine::Image>> LetterSlots(engine::GameObject& row, float side);

// The day's manager with the word list, on `holder`.
DailyChallengeManager& AddDailyChallenge(engine::GameObject& holder);

// Where the run's word panel ends, below the HUD's top edge.
inline constexpr float kRunWordPanelBottom = 330.0f;

// The day's manager on the HUD, with the run's word panel under the pause button.
void AddRunWordPanel(engine::GameObject& hudRoot);
// The pause card's word or, once the word is complete, its countdown to the next word, in
// `box` of `card`; the manager AddRunWordPanel put on the HUD fills them.
void AddPauseWordPanels(engine::GameObject& hudRoot, engine::GameObject& card, const Box& box, HudController& hud);

// The countdown label to local midnight, with its Timer.
void AddCountdown(engine::GameObject& parent, const glm::vec4& colour);

}  // namespace content
