#include "game/tutorial/Tutorial.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

void Tutorial::Start() { hc = HudController::Instance(); }

void Tutorial::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    try {
        if (deactive) {
            Show();
        } else {
            Hide();
        }
    } catch (const std::exception&) {
        engine::Log::Info("PlayerCollision Issue with hurdle");
    }
}

void Tutorial::Show() {
    engine::Time::SetTimeScale(0.5f);
    hc->Tutorial(HudController::counter);
    ++HudController::counter;
    gameObject().SetActive(false);
}

void Tutorial::Hide() {
    engine::Time::SetTimeScale(1.0f);
    hc->DeactiveTutorialImages(HudController::counter - 1);
}
