#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/Timer.h"
#include "game/screens/run/HudController.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"
#include "tests/game/support/GameFixture.h"

// The game scene as the program loads it, with the interface, and with the references the
// scene must give the run (the gameplay manager's objects, the score keeper, the restart
// relay, a revive point and a power-up to drop) set in every load of the scene.
class HudFixture : public EngineFixture {
protected:
    HudFixture() {
        failOnLoggedErrors = true;
        engine.sceneLoaded.Add([this](const std::string&) { WireScene(); });
        LoadGameScene();
    }

    // What the main menu's play does: the track starts and the HUD opens.
    void BeginRun() {
        content::StartRun();
        // The countdown starts the run, not the menu.
        Game::gameState = Game::GameState::Start;
        RunFrames(1);
    }

    // Runs until the countdown has started the run (3, 2, 1 over 4.1 s).
    void RunUntilPlaying() {
        for (int frame = 0; frame < 600 && Game::gameState != Game::GameState::Playing; ++frame) RunFrames(1);
        ASSERT_EQ(Game::gameState, Game::GameState::Playing);
    }

    HudController& hud() { return *HudController::Instance(); }
    GameManager& manager() { return *GameManager::Instance(); }
    PlayerScript& runner() { return *PlayerScript::instance; }
    GamePlayManager& gameplay() { return *GamePlayManager::Instance(); }
    MenuManager& menus() { return *MenuManager::Instance(); }

    // A named object of the HUD, shown or not.
    engine::Ref<engine::GameObject> Widget(const std::string& name) {
        const engine::Ref<HudController> screen = HudController::Instance();
        return screen ? Find(screen->gameObject(), name) : nullptr;
    }

    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    static constexpr const char* kDropName = "TestPowerUp";

    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));

private:
    static engine::Ref<engine::GameObject> Find(const engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return child->gameObject();
            if (auto found = Find(child->gameObject(), name)) return found;
        }
        return nullptr;
    }

    void WireScene() {
        GamePlayManager& run = *GamePlayManager::Instance();
        if (!run.player) run.player = PlayerScript::instance->gameObject();
        if (!run.mainCamera) run.mainCamera = engine.FindWithTag("MainCamera")->GetComponent<engine::Camera>();
        if (!run.mainCanvas) run.mainCanvas = engine.FindWithTag("Canvas")->GetComponent<engine::Canvas>();
        if (!run.rePositioning) run.rePositioning = engine.CreateObject("RePositioning");
        if (!engine.FindObjectOfType<GamePlayGUI>()) engine.CreateObject("GamePlayGUI").AddComponent<GamePlayGUI>();
        if (!engine.FindObjectOfType<Timer>()) engine.CreateObject("Timer").AddComponent<Timer>();
        PowerUpGenerator::instance->powerUps = {{kDropName, [](engine::GameObject& drop) { drop.SetTag(kDropName); }}};
    }
};
