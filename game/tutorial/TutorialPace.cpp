#include "game/tutorial/TutorialPace.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/runner/TimeBody.h"

void SetTutorialPace(float scale) {
    if (const engine::Ref<TimeBody> body = engine::FindObjectOfType<TimeBody>()) {
        body->retryPace.SetTrackPace(scale);
    } else {
        engine::Time::SetTimeScale(scale);
    }
}

void TutorialPace::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // A pace of 0 would stop the run with no button to go on.
    SetTutorialPace(std::clamp(pace, 0.1f, 1.0f));
}
