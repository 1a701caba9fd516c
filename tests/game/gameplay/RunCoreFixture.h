#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/GameStats.h"
#include "game/runner/ModelClips.h"
#include "game/runner/TimeBody.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/menus/Timer.h"
#include "game/screens/run/HudController.h"
#include "tests/game/support/GameSceneFixture.h"

// The game scene with the run's pieces this area adds wired the way the scene must wire them:
// the score keeper (the HUD shows its labels), the detector on a trigger box under the runner, the restart relay and the
// gameplay manager's references. The HUD is open and the tutorial is done.
class RunCoreFixture : public GameSceneFixture {
protected:
    RunCoreFixture() {
        failOnLoggedErrors = true;
        prefs.SetInt("Tutorial", 1);
        gui = &engine.CreateObject("GamePlayGUI").AddComponent<GamePlayGUI>();
        engine::GameObject& body = engine.CreateObject("PlayerCollider", &runner().transform());
        body.SetTag("Player");
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetCenter({0.0f, 1.0f, 0.0f});
        box.SetSize({1.0f, 2.0f, 1.0f});
        box.SetTrigger(true);
        detector = &body.AddComponent<PlayerCollisionDetector>();
        detector->hitHurdle.Add([this](const std::string& tag) { hits.push_back(tag); });
        detector->pickedUp.Add([this](const std::string& tag) { pickups.push_back(tag); });
        engine.CreateObject("Timer").AddComponent<Timer>();

        GamePlayManager& run = gameplay();
        run.player = runner().gameObject();
        run.mainCamera = engine.FindWithTag("MainCamera")->GetComponent<engine::Camera>();
        run.mainCanvas = engine.FindWithTag("Canvas")->GetComponent<engine::Canvas>();
        run.playerSaveParticle = engine.CreateObject("PlayerSaveParticle");
        run.playerSaveParticle->SetActive(false);
        MenuManager::Instance()->PushMenu(ScreenState::HUDController);
        RunFrames(1);
    }

    GamePlayManager& gameplay() { return *GamePlayManager::Instance(); }
    GameStats& stats() { return *manager().gameStats; }
    HudController& hud() { return *HudController::Instance(); }
    SoundManager& sound() { return *SoundManager::Instance(); }

    // A tagged trigger far behind the track, so that only the contacts a test sends reach it.
    engine::BoxCollider& Thing(const std::string& tag, const glm::vec3& at = {0.0f, 0.0f, -500.0f}) {
        engine::GameObject& object = engine.CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        return box;
    }
    // The runner's collider touches the thing, as the physics step reports it.
    void Touch(engine::Collider& thing) { engine.SendTriggerEnter(detector->gameObject(), thing); }

    bool DeathOnePlaying() { return IsPlayingClip(runner().playerFBX, "DeathOne"); }
    bool ShownState(ScreenState state) {
        for (const engine::Ref<BaseMenu>& menu : engine.FindObjectsOfType<BaseMenu>()) {
            if (menu->state == state) return true;
        }
        return false;
    }
    int Count(const std::vector<ScreenState>& states, ScreenState state) {
        return static_cast<int>(std::count(states.begin(), states.end(), state));
    }

    GamePlayGUI* gui = nullptr;
    PlayerCollisionDetector* detector = nullptr;
    std::vector<std::string> hits;
    std::vector<std::string> pickups;
};
