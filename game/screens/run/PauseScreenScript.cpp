#include "game/screens/run/PauseScreenScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/Transitions.h"
#include "game/flow/Game.h"
#include "game/screens/run/HudController.h"

engine::Ref<PauseScreenScript> PauseScreenScript::instance;

void PauseScreenScript::Start() {
    instance = this;
    // A slide started before this frame goes on from its curve on the next update.
    transform().SetLocalPosition(kPlaced);
}

// In real time: the board goes away while the resume countdown holds the world still.
void PauseScreenScript::SlideTo(const glm::vec3& target, bool overshoot) {
    engine::MoveTween::MoveToLocal(gameObject(), target, kSlideSeconds, overshoot ? engine::Ease::BackOut : engine::Ease::BackIn)
        .useUnscaledTime = true;
}

void PauseScreenScript::BringItForward() {
    // Jumping to the entry point first makes the slide start from the same place wherever the
    // board was left.
    transform().SetLocalPosition(kEntry);
    SlideTo(kShown, true);
}

void PauseScreenScript::SendItBack() { SlideTo(kSentBack, false); }

void PauseScreenScript::ResumeButtonClicked() {
    SendItBack();
    Game::gameState = Game::GameState::Playing;
    HudController::Instance()->ResumeCallBack();
    DestroyPauseScreen();
}

void PauseScreenScript::RestartButtonClicked() {
    SlideTo(kLeft, false);
    HudController::Instance()->ReStart();
    DestroyPauseScreen();
}

void PauseScreenScript::MainMenuButtonClicked() {
    SlideTo(kLeft, false);
    HudController::Instance()->HomeCallBack();
    DestroyPauseScreen();
}

void PauseScreenScript::DestroyPauseScreen() { engine::Destroy(gameObject(), kRemoveSeconds); }
