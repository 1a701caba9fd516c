/*
 * Picks the running clip from the two power flags of PlayerPowerManager and shows or hides the
 * models to match. PlayerScript asks for it directly on landing, and through a delayed Invoke
 * after a roll or a lane change.
 */
#include "game/runner/PlayerAnimationController.h"

#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "game/flow/Game.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/run/HudController.h"

using engine::Animation;
using engine::Ref;

engine::Ref<PlayerAnimationController> PlayerAnimationController::instance;

void PlayerAnimationController::PlayRunAnimation() {
    Ref<PlayerScript> runner = PlayerScript::instance;
    // Cleared before the state check, so a roll ends even when the run is no longer being played
    // and no clip is chosen.
    runner->isRolling = false;
    if (Game::gameState != Game::GameState::Playing) return;
    const Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    const bool unicornRun = powers->isUnicornRunPower;
    const bool jetpack = powers->isJetpackEnabled;
    // With both powers on, none of the branches matches and the clips and models stay as they are.
    if (unicornRun && !jetpack) {
        runner->unicornFBX->SetActive(true);
        runner->playerFBX->SetActive(false);
        PlayClip(runner->unicornFBX, "UnicornRuns");
        const auto& riders = GamePlayManager::Instance()->unicornGirls;
        if (!riders.empty()) PlayClip(riders.front(), "Flying");
        girlsSittingOnUnicornAnim();
        // glm::quat takes w first, so this is the identity and clears any local turn.
        transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    } else if (!unicornRun && !jetpack) {
        PlayClip(runner->playerFBX, "Run");
        runner->unicornFBX->SetActive(false);
        transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    } else if (jetpack && !unicornRun) {
        PlayClip(runner->playerFBX, "Flying");
    }
}

void PlayerAnimationController::girlsSittingOnUnicornAnim() {
    for (const auto& rider : GamePlayManager::Instance()->unicornGirls) PlayClip(rider, "Flying");
}

void PlayerAnimationController::OnUnicornRunDisable() {
    if (Game::gameState != Game::GameState::Playing) return;
    // While this object's own animation plays the flight, neither the run clip nor the power bar
    // is touched.
    if (auto own = GetComponent<Animation>(); own && own->IsPlaying("Flying")) return;
    Ref<PlayerScript> runner = PlayerScript::instance;
    PlayClip(runner->playerFBX, "Run");
    HudController::Instance()->doubleTapPowerBar->SetFillAmount(1.0f);
    runner->unicornFBX->SetActive(false);
}
