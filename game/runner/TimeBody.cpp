/*
 * Keeps a short history of the runner's position and rotation and plays it back newest first.
 * While HudController::onPause is true, a fixed step either records or rewinds, as isRewinding
 * says. Once a rewind has used up the history, the next step restores the recorded speed and hands
 * RetryPace the saved time scale and the number of steps rewound.
 */
#include "game/runner/TimeBody.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/run/HudController.h"

void TimeBody::Start() { pointsInTime.clear(); }

void TimeBody::FixedUpdate() {
    if (!HudController::onPause) return;
    isRewinding ? Rewind() : Record();
}

void TimeBody::Record() {
    // The speed and pace of the try, for the replay after a hit.
    if (PlayerScript::instance && PlayerScript::instance->speed > 0.0f) speedBeforeRewind = PlayerScript::instance->speed;
    retryPace.Step();
    timeScaleBeforeRewind = engine::Time::timeScale();
    // Halves round to the even neighbour, as the record length always has.
    const auto capacity = static_cast<std::size_t>(std::lrint(recordTime / engine::Time::fixedDeltaTime()));
    // With 2 s to record and a step of 0.02 s, capacity is 100. The check comes before the insert,
    // so the deque settles at 101 points.
    if (pointsInTime.size() > capacity) pointsInTime.pop_back();
    pointsInTime.emplace_front(transform().position(), transform().rotation());
}

void TimeBody::Rewind() {
    if (!pointsInTime.empty()) {
        const PointInTime& point = pointsInTime.front();
        transform().SetPositionAndRotation(point.position, point.rotation);
        // point refers into the deque, so the transform has to be set before this removes it.
        pointsInTime.pop_front();
        ++rewoundSteps_;
        engine::Time::SetTimeScale(1.3f);
    } else {
        PlayerScript::instance->speed = speedBeforeRewind;
        retryPace.Begin(timeScaleBeforeRewind, rewoundSteps_);
        rewoundSteps_ = 0;
        isRewinding = false;
    }
}
