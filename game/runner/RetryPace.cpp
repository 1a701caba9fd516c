#include "game/runner/RetryPace.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

void RetryPace::Begin(float triedScale, std::size_t rewoundSteps) {
    // A miss during a slowed replay keeps the pace to come back to from the first miss.
    if (!slowed()) trackScale_ = triedScale;
    slowScale_ = std::min(triedScale, std::max(kSlowest, 0.5f * triedScale));
    stepsLeft_ = rewoundSteps + static_cast<std::size_t>(std::lrint(kPastTheHitSeconds / engine::Time::fixedDeltaTime()));
    engine::Time::SetTimeScale(slowScale_);
}

void RetryPace::Step() {
    if (!slowed()) return;
    if (engine::Time::timeScale() != slowScale_) {
        stepsLeft_ = 0;
        return;
    }
    if (--stepsLeft_ == 0) engine::Time::SetTimeScale(trackScale_);
}

void RetryPace::SetTrackPace(float scale) {
    trackScale_ = scale;
    if (!slowed()) engine::Time::SetTimeScale(scale);
}
