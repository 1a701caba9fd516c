/*
 * Turns the runner's entry into a trigger into a change of pace and of tutorial picture. Show and
 * hide triggers share HudController::counter, so they have to be met alternately, show first.
 */
#include "game/tutorial/Tutorial.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/runner/TimeBody.h"

namespace {

// Through the runner's rewind, which holds a slowed replay of a missed row to its end.
void SetPace(float scale) {
    // Without a TimeBody in the scene there is no replay to respect, and the time scale is set
    // directly.
    if (const engine::Ref<TimeBody> body = engine::FindObjectOfType<TimeBody>()) {
        body->retryPace.SetTrackPace(scale);
    } else {
        engine::Time::SetTimeScale(scale);
    }
}

}  // namespace

void Tutorial::Start() { hc = HudController::Instance(); }

void Tutorial::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    try {
        if (deactive) {
            Show();
        } else {
            Hide();
        }
    } catch (const std::exception& failure) {
        engine::Log::Warning("PlayerCollision Issue with hurdle: the lesson at " + gameObject().name() + " could not " +
                             (deactive ? "show" : "hide") + ": " + failure.what());
    }
}

void Tutorial::Show() {
    SetPace(0.5f);
    hc->Tutorial(HudController::counter);
    // The counter now names the next picture, hence the minus one in Hide: showing picture 0
    // leaves 1, and Hide passes 0.
    ++HudController::counter;
    gameObject().SetActive(false);
}

void Tutorial::Hide() {
    SetPace(1.0f);
    hc->DeactiveTutorialImages(HudController::counter - 1);
}
