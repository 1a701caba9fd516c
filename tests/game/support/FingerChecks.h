#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/services/VideoNotice.h"

// Whether a finger could press the button of that name now: shown, interactable, uncovered.
inline bool FingerCanPress(engine::UiSystem& ui, const std::string& button) {
    const std::vector<std::string> names = ui.FingerPressableButtons();
    return std::find(names.begin(), names.end(), button) != names.end();
}

// Whether the no-video notice is on screen.
inline bool VideoNoticeShown(const engine::Engine& engine) {
    const engine::Ref<VideoNotice> notice = engine.FindObjectOfType<VideoNotice>();
    return notice && notice->line && notice->line->activeInHierarchy();
}

// A finger's tap at a point in screen pixels: down for a frame, then up.
inline void FingerTap(engine::Engine& engine, engine::InputSystem& input, glm::vec2 at) {
    constexpr double kFrame = 1.0 / 60.0;
    input.FingerDown(0, at);
    engine.RunFrame(kFrame);
    input.FingerUp(0, at);
    engine.RunFrame(kFrame);
}
