#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Writes a number into a label; when it changed, the label's bump (a scale transition on
// its object, when it has one) plays from the start, so the change catches the eye.
void ShowNumber(const engine::Ref<engine::Text>& label, int value);
// The same for words.
void ShowWords(const engine::Ref<engine::Text>& label, const std::string& words);
