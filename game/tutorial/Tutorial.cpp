/*
 * Reacts to the player entering a tutorial trigger, with deactive choosing between Show and Hide.
 * Both work from the shared HudController::counter, so a hide trigger has to come after its show
 * trigger. A standard exception from either is logged and goes no further.
 */
#include "game/tutorial/Tutorial.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/tutorial/TutorialPace.h"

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
    SetTutorialPace(0.5f);
    hc->Tutorial(HudController::counter);
    ++HudController::counter;
    gameObject().SetActive(false);
}

void Tutorial::Hide() {
    SetTutorialPace(1.0f);
    // Show has already moved the counter on: picture 2 leaves it at 3, so 3 - 1 hides 2.
    hc->DeactiveTutorialImages(HudController::counter - 1);
}
