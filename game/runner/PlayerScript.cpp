/*
 * Turns swipes into runner state and moves the runner once per frame. A swipe calls TryJump,
 * TryRoll or ChangeLane, which change moveDirection, gravity or currentLane; Update then applies
 * these. A refused jump or roll goes to landing_, and Update retries it on the first grounded
 * frame. Return to the running clip goes through PlayerAnimationController, either on landing or
 * by a delayed Invoke, so commands cancel a pending one that would cut their own clip short.
 */
#include "game/runner/PlayerScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/GameStats.h"
#include "game/runner/GravityStep.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/screens/menus/SoundManager.h"

using engine::Ref;

Ref<PlayerScript> PlayerScript::instance;

namespace {

void PlayJumpSound() {
    Ref<SoundManager> sound = SoundManager::Instance();
    sound->Play_OneShot(sound->_jumpSound);
}

}  // namespace

void PlayerScript::Awake() {
    instance = this;
    myTransform = transform();
}

void PlayerScript::Start() {
    const Ref<GameManager> manager = GameManager::Instance();
    // The three lists share one index per character, so both rider lists must be at least as long
    // as players; at() throws otherwise.
    for (std::size_t i = 0; i < players.size(); ++i) {
        unicornGirls.at(i)->SetActive(false);
        peaCockGirls.at(i)->SetActive(false);
        players.at(i)->SetActive(false);
    }
    // A stored value out of range runs the last character.
    const auto selected = std::min(static_cast<std::size_t>(std::max(manager->gameStats->PlayerSelect(), 0)), players.size() - 1);
    // A negative stored value is raised to 0 first: with 4 characters, -1 gives the first and 9
    // gives index 3.
    playerFBX = players.at(selected);
    playerFBX->SetActive(true);
    unicornGirls.at(selected)->SetActive(true);
    if (manager->unicorn) jetPackObject->SetActive(false);
    if (manager->peaCock) jetPackPeacockObject->SetActive(false);
    previousLane = currentLane;
    // Gravity and speed are copied from tuning here, so tuning must be filled in before Start.
    gravity = tuning.gravity;
    speed = tuning.startSpeed;
    StartCoroutine("IncreasingSpeedGradually", IncreasingSpeedGradually());
}

engine::Coroutine PlayerScript::IncreasingSpeedGradually() {
    // stopSpeed is true while the speed may still grow. The last gain can pass the top: with a top
    // of 30 and a gain of 2, 29 becomes 31. Once the flag drops, the coroutine ends and growth
    // does not resume.
    while (stopSpeed) {
        if (speed < tuning.topSpeed) {
            speed += tuning.speedGainPerSecond;
            co_await engine::WaitForSeconds(1.0);
        } else {
            stopSpeed = false;
        }
    }
}

void PlayerScript::Update() {
    if (Game::gameState != Game::GameState::Playing) return;
    const Ref<GameManager> manager = GameManager::Instance();
    const Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    const float dt = engine::Time::deltaTime();

    isGrounded = controller->isGrounded();
    // Runs before the direction is rebuilt below, so a buffered jump sets jumpJustPressed in time
    // to keep its take-off speed.
    if (isGrounded) TakeBufferedCommand();
    if (isGrounded && !jumpJustPressed) {
        // The direction is rebuilt only on the ground, so in the air the runner keeps its forward
        // speed from take-off. With the jetpack active, a boost of 1.5 and a speed of 20 give 30
        // forward and 24 upward.
        const glm::vec3 local(0.0f, speedBoostDueToJetPack * static_cast<float>(isJetPackActive) * 0.8f,
                              speedBoostDueToJetPack);
        moveDirection = myTransform->TransformDirection(local) * speed;
    }
    jumpJustPressed = false;
    float rise = 0.0f;
    if (powers->isJetpackEnabled) {
        // The jetpack flies without gravity: the climb keeps its speed, and the height clamp below
        // stops it.
        moveDirection.y = std::max(moveDirection.y, -tuning.maxFallSpeed);
        rise = moveDirection.y * dt;
    } else {
        const VerticalStep step = StepUnderGravity(moveDirection.y, gravity, tuning.maxFallSpeed, dt);
        rise = step.rise;
        moveDirection.y = step.speed;
    }
    controller->Move({moveDirection.x * dt, rise, moveDirection.z * dt});

    glm::vec3 position = myTransform->position();
    const float laneX = manager->lanePositions.at(static_cast<std::size_t>(currentLane));
    const float step = tuning.laneChangeSpeed * dt;
    // min and max stop the slide exactly on the lane: at 2.9 with a step of 0.2 towards 3, x
    // becomes 3, not 3.1.
    position.x = position.x < laneX ? std::min(laneX, position.x + step) : std::max(laneX, position.x - step);
    position.y = std::clamp(position.y, 0.0f, tuning.jetpackHeight);
    myTransform->SetPosition(position);

    // Asks the controller again, because isGrounded was read before this frame's Move.
    if (hasJumpedFromGround && controller->isGrounded()) {
        hasJumpedFromGround = false;
        // Gravity differs from the tuned value only after a roll in the air. The running clip is
        // then left to the roll's own Invoke, so landing does not cut the roll short. The exact
        // comparison works because gravity is only ever copied from tuning.
        if (gravity == tuning.gravity) PlayerAnimationController::instance->PlayRunAnimation();
        powers->isJetPackJustTurnedOff = false;
        gravity = tuning.gravity;
    }
}

bool PlayerScript::FlyingOrJetpack() const {
    return IsPlayingClip(playerFBX, "Flying") || PlayerPowerManager::instance->isJetpackEnabled;
}

void PlayerScript::TakeBufferedCommand() {
    // Take empties the buffer, so a command refused here is dropped, not tried again next frame.
    const std::optional<RunnerCommand> command = landing_.Take(engine::Time::time(), tuning.jumpBufferSeconds);
    if (command && (*command == RunnerCommand::Jump ? TryJump() : TryRoll())) ++bufferedCommands;
}

void PlayerScript::UpSwiped() {
    if (Game::gameState == Game::GameState::GameOver) return;
    if (TryJump()) {
        // A command carried out now also drops an older one still waiting: a roll in the air
        // cancels the jump asked for just before it.
        landing_.Clear();
    } else {
        landing_.Ask(RunnerCommand::Jump, engine::Time::time());
    }
}

void PlayerScript::DownSwiped() {
    if (Game::gameState == Game::GameState::GameOver) return;
    if (TryRoll()) {
        landing_.Clear();
    } else {
        landing_.Ask(RunnerCommand::Roll, engine::Time::time());
    }
}

float PlayerScript::JumpSpeed() const {
    return GameManager::Instance()->gameStats->PlayerSelect() == tuning.highJumper ? tuning.highJumpSpeed : tuning.jumpSpeed;
}

bool PlayerScript::TryJump() {
    if (FlyingOrJetpack() || !controller->isGrounded()) return false;
    PlayJumpSound();
    // Makes the next Update skip rebuilding moveDirection, which would overwrite the take-off
    // speed while isGrounded is still true.
    jumpJustPressed = true;
    // The take-off speed replaces the push into the ground, so a jump in the frame of a
    // landing flies as high as any other.
    moveDirection.y = JumpSpeed();
    // A run clip still due from a roll or lane change would replace the jump clip in mid-air;
    // landing brings the run back instead.
    PlayerAnimationController::instance->CancelInvoke(&PlayerAnimationController::PlayRunAnimation);
    if (PlayerPowerManager::instance->isUnicornRunPower) {
        PlayClip(unicornFBX, "UnicornJump");
        StopClip(unicornFBX, "UnicornRuns");
    } else {
        PlayClip(playerFBX, "Jump");
        StopClip(playerFBX, "Run");
    }
    hasJumpedFromGround = true;
    return true;
}

bool PlayerScript::TryRoll() {
    if (FlyingOrJetpack()) return false;
    const Ref<GameManager> manager = GameManager::Instance();
    SoundManager::Instance()->oneshot->Stop();
    PlayJumpSound();
    // The stronger pull lasts until Update sees the landing of a jump and restores the tuned
    // gravity.
    if (!controller->isGrounded()) gravity = tuning.airRollGravity;
    isRolling = true;
    // Matters in the air: on the ground, Update rebuilds moveDirection and this drop is lost.
    moveDirection.y -= tuning.airRollDropSpeed;
    if (PlayerPowerManager::instance->isUnicornRunPower) {
        const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
        for (const auto& rider : gameplay->unicornGirls) {
            PlayClip(unicornFBX, "UnicornRuns");
            PlayClip(rider, "GirlRoll");
            manager->unicorn = false;
        }
        if (manager->peaCock) {
            for (const auto& rider : gameplay->peaCockGirls) {
                PlayClip(rider, "GirlRoll");
                manager->peaCock = false;
            }
        }
    } else {
        PlayClip(playerFBX, "Roll");
    }
    const Ref<PlayerAnimationController> animations = PlayerAnimationController::instance;
    // Cancelling first restarts the clock for a repeated roll: with rollSeconds at 0.8, rolls at 0
    // and 0.5 end at 1.3, not 0.8.
    animations->CancelInvoke(&PlayerAnimationController::PlayRunAnimation);
    animations->Invoke(&PlayerAnimationController::PlayRunAnimation, tuning.rollSeconds);
    return true;
}

void PlayerScript::LeftSwiped() { ChangeLane(-1); }
void PlayerScript::RightSwiped() { ChangeLane(+1); }

void PlayerScript::ChangeLane(int step) {
    const int target = currentLane + step;
    // A swipe past an outer lane is ignored without a sound.
    if (target < 0 || target > 2 || Game::gameState == Game::GameState::GameOver) return;
    PlayJumpSound();
    previousLane = currentLane;
    // Only the target changes here; Update slides towards it, so a second swipe in mid-slide
    // simply redirects the runner.
    currentLane = target;
    // A roll runs its full time through a lane change: its own end brings the run back.
    if (isGrounded && !isRolling) {
        PlayerAnimationController::instance->Invoke(&PlayerAnimationController::PlayRunAnimation,
                                                    tuning.laneChangeRunClipDelay);
    }
}
