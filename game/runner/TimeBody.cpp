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
    // Halves round to the even neighbour, as the record length always has.
    const auto capacity = static_cast<std::size_t>(std::lrint(recordTime / engine::Time::fixedDeltaTime()));
    if (pointsInTime.size() > capacity) pointsInTime.pop_back();
    pointsInTime.emplace_front(transform().position(), transform().rotation());
}

void TimeBody::Rewind() {
    if (!pointsInTime.empty()) {
        const PointInTime& point = pointsInTime.front();
        transform().SetPositionAndRotation(point.position, point.rotation);
        pointsInTime.pop_front();
        engine::Time::SetTimeScale(1.3f);
    } else {
        PlayerScript::instance->speed = 30.0f;
        engine::Time::SetTimeScale(1.0f);
        isRewinding = false;
    }
}
