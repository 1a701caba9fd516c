/*
 * Times the touch and, when a short one ends, starts a delayed check of its tap count.
 */
#include "game/runner/DoubleTapScript.h"

#include "engine/core/Time.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"

namespace {
constexpr float kShortTouchSeconds = 0.2f;
constexpr double kDecisionDelaySeconds = 0.2;
}  // namespace

void DoubleTapScript::Update() {
    if (engine::Input::touchCount() == 0) {
        touchDuration = 0.0f;
        return;
    }
    touchDuration += engine::Time::deltaTime();
    touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended && touchDuration < kShortTouchSeconds) {
        StartCoroutine("DoubleTap", DoubleTap());
    }
}

engine::Coroutine DoubleTapScript::DoubleTap() {
    co_await engine::WaitForSeconds(kDecisionDelaySeconds);
    // Reads the touch Update stored last, which may be a later tap than the one that started this
    // wait. Update leaves it alone while no finger is down.
    if (touch.tapCount == 2) {
        if (!PlayerPowerManager::instance->isUnicornRunPower && Game::gameState != Game::GameState::GameOver) {
            GameManager::Instance()->UnicornActiveOnDoubleTap();
        }
        // One double tap, one decision: the waits of its two releases end here.
        StopCoroutine("DoubleTap");
    }
}
