#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/runner/LandingBuffer.h"
#include "game/runner/RunnerTuning.h"

// The runner: forward motion under gravity, the slide between three lanes, and the four
// swipe commands (jump, roll, left, right); a jump or roll it cannot take in the air waits
// a moment for the landing. It moves only while the run is being played.
class PlayerScript : public engine::Behaviour {
public:
    static engine::Ref<PlayerScript> instance;

    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::GameObject> playerFBX;   // the selected character's model
    engine::Ref<engine::GameObject> unicornFBX;  // shown during a unicorn run
    std::vector<engine::Ref<engine::GameObject>> players;
    std::vector<engine::Ref<engine::GameObject>> unicornGirls;
    std::vector<engine::Ref<engine::GameObject>> peaCockGirls;
    engine::Ref<engine::GameObject> jetPackObject;
    engine::Ref<engine::GameObject> jetPackPeacockObject;
    engine::Ref<engine::CharacterController> controller;
    RunnerTuning tuning;  // set by the scene's builder before the first frame
    float speed = 0.0f;  // forward, units per second
    bool isGrounded = false;
    int currentLane = 1;  // 0 left, 1 middle, 2 right
    int previousLane = 1;
    int isJetPackActive = 0;
    float speedBoostDueToJetPack = 1.0f;
    bool isRolling = false;
    bool hasJumpedFromGround = false;
    int bufferedCommands = 0;  // jumps and rolls asked in the air and carried out on landing

    void UpSwiped();
    void DownSwiped();
    void LeftSwiped();
    void RightSwiped();
    // Upward at take-off, for the selected character.
    float JumpSpeed() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine IncreasingSpeedGradually();
    void ChangeLane(int step);
    bool FlyingOrJetpack() const;
    bool TryJump();
    bool TryRoll();
    void TakeBufferedCommand();

    bool stopSpeed = true;
    float gravity = 0.0f;  // the tuned gravity, or a fast drop after a roll in the air
    glm::vec3 moveDirection{0.0f};
    bool jumpJustPressed = false;
    LandingBuffer landing_;
};
