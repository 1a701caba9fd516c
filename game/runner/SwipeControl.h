#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/runner/RewindWatch.h"

enum class SwipeDirection : int { Up = 0, Left = 1, Right = 2, Down = 3 };

// The pointer's swipes during a run: a press that travels far enough becomes one of the
// four runner commands by the angle of the move, at the moment it gets that far; short
// presses are taps, and two quick taps on one spot start the unicorn run once the tutorial
// is done. The distance is in interface points, so a swipe is as long on every screen.
class SwipeControl : public engine::Behaviour {
public:
    // Kept for tuning in the scene; recognition uses the threshold of the runner's tuning.
    float maxTimeToConsiderSwipe = 1.0f;
    float minDistanceToConsiderSwipe = 0.5f;
    float doubleClickTimeLimit = 0.25f;
    float MaxDubbleTapTime = 0.0f;  // from the first tap's press to the second tap's release

protected:
    void Start() override;
    void Update() override;

private:
    void OnMouseDown1();
    void FollowPress();
    void OnMouseUp1();
    void Swipe(glm::vec2 move);
    void CountTap();
    void Swiped(SwipeDirection direction);
    static float ThresholdPixels();

    float timeOfSwipe = 0.0f;
    int TapCount = 0;
    float firstTapTime = 0.0f;
    glm::vec2 firstTapPos{0.0f};
    RewindWatch rewind_;
    bool pressLive_ = false;  // pressed during play, and not let go since
    bool swiped_ = false;     // the live press has given its command
    float touchStartingTime = 0.0f;
    float touchEndingTime = 0.0f;
    glm::vec2 touchStartingPos{0.0f};
    glm::vec2 touchEndingPos{0.0f};
};
