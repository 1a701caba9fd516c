/*
 * Runs a single coin: it spins, flies to the runner under the magnet, reacts to what its trigger
 * touches and grows while double coins are on. Spin and flight happen every frame in Update, while
 * the growing is checked by a slower coroutine begun in Start. The two halves of the magnet pull
 * meet in moveCoinTowardsPlayer, which the trigger sets and Update acts on. Switching the coin off
 * clears that flag and stops the coroutine.
 */
#include "game/gameplay/CoinScript.h"

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SoundManager.h"
#include "game/track/ObjectPooling.h"

using engine::Ref;

engine::Ref<CoinScript> CoinScript::Instance;

namespace {

constexpr float kSpinDegreesPerSecond = 170.0f;
constexpr float kEnlargedScale = 1.4f;
// While double coins are on, coins this close to the runner grow and sparkle.
constexpr float kDoubleCoinsReach = 50.0f;
constexpr double kScalingStepSeconds = 0.35;
constexpr float kBurstSeconds = 1.0f;
constexpr const char* kScalingName = "CoinsScaling";

// What a coin must not stand in: its whole set goes.
constexpr std::array<std::string_view, 5> kHurdleTags = {"LargeBarigade", "Side Collider", "Train", "DisableCoin",
                                                         "SmallBarigade"};

bool IsHurdle(const engine::GameObject& object) {
    for (std::string_view tag : kHurdleTags) {
        if (object.CompareTag(tag)) return true;
    }
    return false;
}

// Lands exactly on the target instead of overshooting: from x 0 to x 10 a step of 2 gives x 2, but
// from x 9 it gives x 10. A gap of zero takes the same early branch, so nothing is divided by
// zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    return length <= maxStep ? to : from + gap / length * maxStep;
}

}  // namespace

void CoinScript::Start() {
    // Each coin overwrites this as it starts, so it refers to the one that started last, not to a
    // single shared coin.
    Instance = this;
    moveCoinTowardsPlayer = false;
    if (coinRenderer) visibleMesh = coinRenderer->GetComponent<engine::MeshRenderer>();
    StartCoroutine(kScalingName, CoinsScaling());
}

void CoinScript::Update() {
    const float dt = engine::Time::deltaTime();
    // Only the visible part turns, about the coin's up axis: the trigger stays put, so the
    // physics need not follow hundreds of spinning coins every frame.
    if (coinRenderer) {
        engine::Transform& disc = coinRenderer->transform();
        const glm::quat turn = glm::angleAxis(glm::radians(kSpinDegreesPerSecond * dt), glm::vec3(0.0f, 1.0f, 0.0f));
        // With the turn on the left, the rotation is about the up axis of the disc's parent, so a
        // tilted disc still spins upright. A frame of 0.02 seconds adds 3.4 degrees.
        disc.SetLocalRotation(turn * disc.localRotation());
    }
    // The flag stays set while the coin is out of view, so the pull waits and goes on once the
    // coin is visible.
    if (moveCoinTowardsPlayer && OnScreen() && PlayerScript::instance) {
        transform().SetPosition(MoveTowards(transform().position(), PlayerScript::instance->transform().position(),
                                            speed * dt));
    }
}

// A coin without a renderer counts as off screen and is therefore not pulled by the magnet.
bool CoinScript::OnScreen() const { return visibleMesh && visibleMesh->isVisible(); }

void CoinScript::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        transform().SetLocalScale(glm::vec3(kEnlargedScale));
        ShowPickupBurst();
        return;
    }
    if (touched.CompareTag("CoinCollector")) {
        // The magnet is checked only at the moment of contact. Once set, the flag holds even if
        // the magnet runs out, so a coin on its way still arrives.
        if (PlayerPowerManager::instance && PlayerPowerManager::instance->isMagnetEnabled) moveCoinTowardsPlayer = true;
        return;
    }
    if (touched.CompareTag("Coin")) {
        const Ref<GameManager> manager = GameManager::Instance();
        // Coins may stand at 1.4 times their size in this mode, so neighbours can come to touch;
        // that contact must not remove them.
        if (manager && manager->X2Animation) return;
        // Both coins go; the other one does not hear this contact once this one is off.
        touched.SetActive(false);
        gameObject().SetActive(false);
        return;
    }
    // A coin already flying to the runner may cross hurdles on its way, so only a coin at rest is
    // removed by them.
    if (IsHurdle(touched) && !moveCoinTowardsPlayer) {
        CurrentHitObject = touched;
        const Ref<engine::Transform> set = transform().parent();
        // Trail coins hang straight under the coin factory, which must stay on.
        if (!set || set->gameObject().GetComponent<ObjectPooling>()) {
            gameObject().SetActive(false);
        } else {
            set->gameObject().SetActive(false);
        }
    }
}

void CoinScript::ShowPickupBurst() {
    const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (!gameplay || !gameplay->player || !gameplay->coinCollected_Particle.build) return;
    engine::GameObject& burst = engine::Instantiate(gameplay->coinCollected_Particle, transform().position(),
                                                    glm::quat(1, 0, 0, 0), &gameplay->player->transform());
    // As a child of the player the burst travels along with it. This local offset, 1 up and 1
    // along z, replaces the coin's position given above.
    burst.transform().SetLocalPosition({0.0f, 1.0f, 1.0f});
}

// Looks at the distance about every 0.35 seconds, which spares many coins a check per frame. In
// double-coins mode a coin 49 units away gets scale 1.4 and one at 50 gets 1; outside that mode
// the scale is left alone.
engine::Coroutine CoinScript::CoinsScaling() {
    for (;;) {
        const Ref<GameManager> manager = GameManager::Instance();
        const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
        if (manager && manager->X2Animation && gameplay && gameplay->player) {
            const float distance = glm::distance(gameplay->player->transform().position(), transform().position());
            if (distance < kDoubleCoinsReach) {
                // This branch is reached on every pass while the coin is near, so the flag is
                // cleared to keep the sound and the burst from repeating each time.
                if (coinSound) {
                    SoundManager::Instance()->PlayCoins2XSound();
                    if (x2Particles.build) {
                        tempObjectForDestroy =
                            engine::Instantiate(x2Particles, transform().position(), transform().rotation());
                        Invoke(&CoinScript::wait, kBurstSeconds);
                    }
                    coinSound = false;
                }
                transform().SetLocalScale(glm::vec3(kEnlargedScale));
            } else {
                transform().SetLocalScale(glm::vec3(1.0f));
            }
        }
        co_await engine::WaitForSeconds(kScalingStepSeconds);
    }
}

// Called by the timer and also from OnDestroy, where the coin may never have made a burst, hence
// the check.
void CoinScript::wait() {
    if (tempObjectForDestroy) engine::Destroy(*tempObjectForDestroy);
}

// A coin can be switched on again with its set. Without this reset it would fly at the runner at
// once, with no new contact with the magnet.
void CoinScript::OnDisable() {
    StopCoroutine(kScalingName);
    moveCoinTowardsPlayer = false;
}

void CoinScript::OnDestroy() {
    // The delayed clean-up dies with the coin; the burst must not outlive it for good.
    wait();
}
