/*
 * Turns a trigger contact into a carousel index: a collider tagged "Char1" shows character 0 and
 * "Char4" character 3. Other tags are ignored, as is every contact while cs is unset.
 */
#include "game/screens/menus/CharacterSelectionTrigger.h"

#include <string>

#include "engine/core/Engine.h"

void CharacterSelectionTrigger::Awake() {
    if (!cs) cs = engine::FindObjectOfType<Character_Selection>();
}

void CharacterSelectionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!cs) return;
    const std::string tag = other.tag();
    const char* tags[] = {"Char1", "Char2", "Char3", "Char4"};
    for (int k = 0; k < 4; ++k) {
        if (tag == tags[k]) {
            cs->ShowCharacter(k);
            return;
        }
    }
}
