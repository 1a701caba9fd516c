#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

// Clips on a model's own animation component. A model without one plays nothing.
void PlayClip(const engine::Ref<engine::GameObject>& model, std::string_view clip);
void StopClip(const engine::Ref<engine::GameObject>& model, std::string_view clip);
bool IsPlayingClip(const engine::Ref<engine::GameObject>& model, std::string_view clip);
