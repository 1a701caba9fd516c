#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/runner/TimeBody.h"

enum class SwipeDirection : int { Up = 0, Left = 1, Right = 2, Down = 3 };

// The pointer's swipes during a run: a press and its release far enough apart become one of
// the four runner commands by the angle of the move; short moves are taps, and two quick
// taps on one spot start the unicorn run once the tutorial is done.
class SwipeControl : public engine::Behaviour {
public:
    // Kept for tuning in the scene; recognition works with the fixed thresholds.
    float maxTimeToConsiderSwipe = 1.0f;
    float minDistanceToConsiderSwipe = 0.5f;
    float doubleClickTimeLimit = 0.25f;
    float MaxDubbleTapTime = 0.0f;  // from the first tap's press to the second tap's release

protected:
    void Start() override;
    void Update() override;

private:
    void OnMouseDown1();
    void OnMouseUp1();
    void CountTap();
    void Swiped(SwipeDirection direction);
    engine::Ref<TimeBody> timeBody();

    float timeOfSwipe = 0.0f;
    int TapCount = 0;
    float firstTapTime = 0.0f;
    glm::vec2 firstTapPos{0.0f};
    engine::Ref<TimeBody> _timeBody;
    float touchStartingTime = 0.0f;
    float touchEndingTime = 0.0f;
    glm::vec2 touchStartingPos{0.0f};
    glm::vec2 touchEndingPos{0.0f};
};
