#include "game/runner/SwipeControl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/run/HudController.h"

namespace {

constexpr float kMinTapSeconds = 0.029f;  // shorter presses are bounces of the finger, not taps
constexpr float kMinSwipePixels = 20.0f;
constexpr float kDoubleTapScreenWidths = 0.1f;  // how far apart the two taps of a double tap may land

// Degrees between the move and the leftward direction, 0 to 180.
float AngleFromLeft(glm::vec2 move) {
    const float cosine = glm::dot(glm::normalize(move), glm::vec2(-1.0f, 0.0f));
    return glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f)));
}

// The down band is narrower on the left side: a down-left move between 45 and 67.5
// degrees gives no command at all.
bool Classify(float angle, float dy, SwipeDirection& direction) {
    if (angle < 45.0f) direction = SwipeDirection::Left;
    else if (dy > 0.0f && angle < 135.0f) direction = SwipeDirection::Up;
    else if (dy <= 0.0f && angle >= 67.5f && angle < 135.0f) direction = SwipeDirection::Down;
    else if (angle >= 135.0f) direction = SwipeDirection::Right;
    else return false;
    return true;
}

}  // namespace

void SwipeControl::Start() { MaxDubbleTapTime = 0.35f; }

void SwipeControl::Update() {
    if (GameManager::Instance()->currentState != GameManager::GameState::HUDController) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        OnMouseDown1();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        OnMouseUp1();
    }
}

engine::Ref<TimeBody> SwipeControl::timeBody() {
    if (!_timeBody) _timeBody = engine::FindObjectOfType<TimeBody>();
    return _timeBody;
}

void SwipeControl::OnMouseDown1() {
    if (Game::gameState != Game::GameState::Playing) return;
    touchStartingTime = engine::Time::time();
    touchStartingPos = engine::Input::mousePosition();
}

void SwipeControl::OnMouseUp1() {
    if (Game::gameState != Game::GameState::Playing || timeBody()->isRewinding) return;
    touchEndingPos = engine::Input::mousePosition();
    touchEndingTime = engine::Time::time();
    if (glm::distance(touchStartingPos, touchEndingPos) < kMinSwipePixels) {
        // Update runs only on the run screen, so only the pause panel can stop the count here.
        if (!HudController::Instance()->pausePanel->activeSelf()) CountTap();
        return;
    }

    const glm::vec2 move = touchEndingPos - touchStartingPos;
    const float angle = AngleFromLeft(move);
    TapCount = 0;  // a swipe ends a run of taps, whether or not it gives a command
    SwipeDirection direction{};
    if (Classify(angle, move.y, direction)) {
        Swiped(direction);
    } else {
        char line[64];
        std::snprintf(line, sizeof line, "SwipeControl: no command for a swipe at %.1f degrees", angle);
        engine::Log::Error(line);
    }
}

void SwipeControl::CountTap() {
    timeOfSwipe = touchEndingTime - touchStartingTime;
    if (timeOfSwipe < kMinTapSeconds) return;
    // A paid charge is spent only by two quick taps on one spot: a tap long before, or far
    // from, this one starts a new count.
    const bool pairsWithFirst = TapCount > 0 && touchEndingTime - firstTapTime <= MaxDubbleTapTime &&
                                glm::distance(firstTapPos, touchStartingPos) <= kDoubleTapScreenWidths * engine::Screen::width();
    if (!pairsWithFirst) {
        TapCount = 0;
        firstTapTime = touchStartingTime;
        firstTapPos = touchStartingPos;
    }
    ++TapCount;
    if (engine::PlayerPrefs::GetInt("Tutorial") == 1 && TapCount >= 2 &&
        !PlayerPowerManager::instance->isUnicornRunPower) {
        TapCount = 0;
        GameManager::Instance()->UnicornActiveOnDoubleTap();
    }
}

void SwipeControl::Swiped(SwipeDirection direction) {
    engine::Ref<PlayerScript> runner = PlayerScript::instance;
    switch (direction) {
        case SwipeDirection::Up: runner->UpSwiped(); break;
        case SwipeDirection::Left: runner->LeftSwiped(); break;
        case SwipeDirection::Right: runner->RightSwiped(); break;
        case SwipeDirection::Down: runner->DownSwiped(); break;
    }
}
