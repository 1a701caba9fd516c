/*
 * Compares the number's text with what the label already shows, so repeated calls with the same
 * value neither rewrite it nor restart its bump.
 */
#include "game/screens/menus/NumberLabel.h"

#include <string>

#include "engine/ui/Transitions.h"

void ShowNumber(const engine::Ref<engine::Text>& label, int value) {
    if (!label) return;
    const std::string words = std::to_string(value);
    if (label->text == words) return;
    label->text = words;
    if (const engine::Ref<engine::ScaleTransition> bump = label->GetComponent<engine::ScaleTransition>()) {
        bump->Sample(0.0f);
        bump->PlayForward();
    }
}
