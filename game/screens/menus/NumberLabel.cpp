/*
 * Writes label text and replays the label's bump when the text differs.
 */
#include "game/screens/menus/NumberLabel.h"

#include <string>

#include "engine/ui/Transitions.h"

void ShowNumber(const engine::Ref<engine::Text>& label, int value) { ShowWords(label, std::to_string(value)); }

void ShowWords(const engine::Ref<engine::Text>& label, const std::string& words) {
    // Unchanged text returns early, so repeated calls do not restart the bump.
    if (!label || label->text == words) return;
    label->text = words;
    if (const engine::Ref<engine::ScaleTransition> bump = label->GetComponent<engine::ScaleTransition>()) {
        bump->Sample(0.0f);
        bump->PlayForward();
    }
}
