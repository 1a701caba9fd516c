#pragma once

#include "content/pickups/Pickups.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/run/HudController.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/UpperCoinsScript.h"
#include "tests/game/support/GameSceneFixture.h"

// The game scene with what the power-ups and coins rely on, wired where the scene does not
// yet do it itself, and without the HUD's periodic drops (a pickup in the runner's way would
// restart the timers under test).
class PowersFixture : public GameSceneFixture {
protected:
    PowersFixture() {
        GamePlayManager& gameplay = *GamePlayManager::Instance();
        if (!gameplay.player) gameplay.player = runner().gameObject();
        if (!gameplay.mainCamera) gameplay.mainCamera = engine::Camera::main();
        if (!gameplay.player3) gameplay.player3 = runner().players.at(2);
        if (!gameplay.coinCollected_Particle.build) gameplay.coinCollected_Particle = content::CoinPickupBurst();
        if (!UpperCoinsScript::instance) NewTrail();
        if (!runner().gameObject().FindChild("CoinCollector")) content::AddCoinCollector(runner().gameObject());
        PowerUpGenerator::instance->powerUps.clear();
        RunFrames(1);
    }

    // A trail owner that reads the jetpack's duration as the store and the manager say now.
    UpperCoinsScript& NewTrail() {
        auto& trail = engine.CreateObject("UpperCoinsScript").AddComponent<UpperCoinsScript>();
        RunFrames(1);
        return trail;
    }
    void ShowHud() {
        MenuManager::Instance()->PushMenu(ScreenState::HUDController);
        RunFrames(1);
    }
    HudController& hud() { return *HudController::Instance(); }
    GameStats& stats() { return *manager().gameStats; }

    double now() const { return engine.time().time; }
    void RunUntil(double time) {
        while (engine.time().time < time) RunFrames(1);
    }
};
