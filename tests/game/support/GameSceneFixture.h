#pragma once

#include "engine/render/Animation.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "tests/game/support/GameFixture.h"

// The game scene, loaded the way the program loads it, with the run phase set to Playing
// once the scene has started.
class GameSceneFixture : public EngineFixture {
protected:
    GameSceneFixture() {
        LoadGameScene();
    }

    void Play() { Game::gameState = Game::GameState::Playing; }

    PlayerScript& runner() { return *PlayerScript::instance; }
    GameManager& manager() { return *GameManager::Instance(); }
    PlayerPowerManager& powers() { return *PlayerPowerManager::instance; }
    engine::Animation& clips(const engine::Ref<engine::GameObject>& model) { return *model->GetComponent<engine::Animation>(); }
    glm::vec3 position() { return runner().transform().position(); }
};
