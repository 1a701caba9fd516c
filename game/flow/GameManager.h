#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/flow/GameState.h"
#include "game/flow/NavigationManager.h"

class GameStats;
class PlatformManager;

// Shared state of one game scene: the screen states and their change event, the tuning
// values of movement, track and power-ups, the reward modes, the counters of four missions,
// the back key, and the unicorn run's start and end.
class GameManager : public engine::Behaviour {
public:
    using GameState = ScreenState;

    // Reward modes: what a completed rewarded video pays.
    static constexpr int COINS2X = 1;
    static constexpr int CONTINIOUS = 2;
    static constexpr int FREECOINS = 3;
    static constexpr int characterSelectionFreeCoins = 4;
    static constexpr int storeFreeCoins = 5;
    static constexpr int characterSelectionNotEnoughCoinsCoins = 6;
    static constexpr int DOUBLEREWARD = 7;

    // Kept for the whole program run.
    static int CURRMODE;             // 0 at start, a mode while a video is awaited, -1 once paid
    static bool is2xRewardEnabled;   // a double-coins video has paid
    static bool BlinkingCol;         // hurdles hit the runner; false while it blinks after a revive

    engine::Ref<GameStats> gameStats;
    glm::vec4 platformCurveAmount{0.0f};
    // Set from the data tables by the scene's builder.
    int powerDuration = 0;
    int unicronPowerDuration = 0;
    std::array<float, 3> lanePositions{};
    float jetPackHeight = 0.0f;
    float speedBoostDueToJetPack = 0.0f;
    float gapBetweenCoins = 0.0f;
    int numberOfUpperCoins = 0;
    engine::Ref<engine::Camera> tempCamera;
    bool X2Animation = false;
    bool peaCock = false;
    bool unicorn = false;
    float zAxis = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> playerGirls;
    std::vector<engine::Ref<engine::GameObject>> currentPlayer;
    engine::Ref<engine::GameObject> snowParticles;
    engine::Ref<engine::GameObject> leafParticles;
    engine::Ref<PlatformManager> platFormManager;
    std::vector<engine::Ref<engine::GameObject>> meshOfPlayer;
    GameState initialState = GameState::MainMenu;
    GameState previousState = GameState::MainMenu;
    engine::Event<GameState> GameStateChanged;
    bool isUIStateDirty = false;
    GameState currentState = GameState::MainMenu;
    int missionThreeCounter = 0;
    int missionSixCounter = 0;
    int missionSevenCounter = 0;
    int missionEightCounter = 0;
    glm::vec3 pos{0.0f};
    NavigationManager navigationManager;
    bool isSoundPaused = false;

    static engine::Ref<GameManager> Instance();

    // Only the menu manager changes screen states.
    void ChangeGameStateTo(GameState g);
    void UnicornActiveOnDoubleTap();
    void makeUIDirtyState();
    void TotalCoinsUpdate(int value);
    void PowerUpCreate();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void DisableUnicornRun();
    void girlsSittingOnUnicornAnim();
    void stopUIDirtyState();

    static engine::Ref<GameManager> instance;
};

// The statistics of the live game scene (a missing GameManager throws, as any null Ref does).
GameStats& Stats();
