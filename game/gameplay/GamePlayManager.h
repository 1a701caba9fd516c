#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

// Carries a run from the scene's start to the game-over screen: the run phase at start,
// the crash, and the blinking protection after a revive. It also holds the scene references
// many screens share.
class GamePlayManager : public engine::Behaviour {
public:
    static engine::Ref<GamePlayManager> instance;

    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> player;  // carries the runner's character controller
    engine::Ref<engine::GameObject> playerMesh;
    engine::Ref<engine::GameObject> playerSaveParticle;
    engine::Template coinCollected_Particle;
    engine::Ref<engine::GameObject> player3;  // the model of character 2, lifted on the jetpack
    std::vector<engine::Ref<engine::GameObject>> unicornGirls;
    std::vector<engine::Ref<engine::GameObject>> peaCockGirls;
    engine::Ref<engine::GameObject> runStateOfPlayer;
    bool brigeDetection = false;  // the runner hit a "Trainx" hurdle
    // Where a revive puts the runner; moved on by each connection patch's trigger.
    engine::Ref<engine::GameObject> rePositioning;

    static engine::Ref<GamePlayManager> Instance();

    // Ends the run once: later calls in the same crash change nothing.
    void GameIsOver();
    // Back to Playing, after the unicorn run absorbed a hit.
    void StartGame();
    // Collisions of the runner back on after 7 s.
    void PlayerColider();
    // The runner blinks (lights up and back) and ignores hurdles for about 6.6 s.
    void BlinkingOfAnObjectStart();

protected:
    void Awake() override;
    void Start() override;

private:
    void Collider();
    void a();  // puts the revive's sprite animation back to its size and hides it
    engine::Coroutine PlayerBlinking();
    void SetPlayerMeshBright(bool bright) const;
};
