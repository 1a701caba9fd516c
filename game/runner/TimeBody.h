#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/runner/PointInTime.h"
#include "game/runner/RetryPace.h"

// Records where the runner was during the last seconds and can play that back (the
// tutorial's rewind after a hit); after the replay the run goes on at the speed it had
// before the hit, slowed until it is past the spot of the hit (RetryPace).
class TimeBody : public engine::Behaviour {
public:
    bool isRewinding = false;
    float recordTime = 2.0f;
    std::deque<PointInTime> pointsInTime;  // newest first
    engine::Ref<engine::Image> notClick;
    float speedBeforeRewind = 30.0f;  // until a moving runner was recorded
    float timeScaleBeforeRewind = 1.0f;
    RetryPace retryPace;

    void StartRewind() { isRewinding = true; }
    void StopRewind() { isRewinding = false; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Record();
    void Rewind();

    std::size_t rewoundSteps_ = 0;
};
