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
// Interface points across the screen, as the canvases lay out a portrait screen.
constexpr float kPointsAcross = 1080.0f;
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
    // A press counts only if the whole of it is played on the run screen: one held through
    // the countdown, a pause or a rewind gives nothing.
    if (GameManager::Instance()->currentState != GameManager::GameState::HUDController ||
        Game::gameState != Game::GameState::Playing || rewind_.rewinding()) {
        pressLive_ = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        OnMouseDown1();
    } else if (engine::Input::GetMouseButton(0)) {
        FollowPress();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        OnMouseUp1();
    }
}

float SwipeControl::ThresholdPixels() {
    const float points = PlayerScript::instance->tuning.swipeThresholdPt;
    return points * static_cast<float>(engine::Screen::width()) / kPointsAcross;
}

void SwipeControl::OnMouseDown1() {
    touchStartingTime = engine::Time::time();
    touchStartingPos = engine::Input::mousePosition();
    pressLive_ = true;
    swiped_ = false;
}

void SwipeControl::FollowPress() {
    if (!pressLive_ || swiped_) return;
    const glm::vec2 at = engine::Input::mousePosition();
    if (glm::distance(touchStartingPos, at) >= ThresholdPixels()) Swipe(at - touchStartingPos);
}

void SwipeControl::OnMouseUp1() {
    if (!pressLive_) return;
    pressLive_ = false;
    touchEndingPos = engine::Input::mousePosition();
    touchEndingTime = engine::Time::time();
    if (swiped_) return;
    if (glm::distance(touchStartingPos, touchEndingPos) < ThresholdPixels()) {
        // Update runs only on the run screen, so only the pause panel can stop the count here.
        if (!HudController::Instance()->pausePanel->activeSelf()) CountTap();
        return;
    }
    Swipe(touchEndingPos - touchStartingPos);
}

void SwipeControl::Swipe(glm::vec2 move) {
    swiped_ = true;  // one command a press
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
