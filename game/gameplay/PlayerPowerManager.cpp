/*
 * Runs two clocks for a power from the same duration: an Invoke timer that calls its end method,
 * and a HUD bar that Update shrinks a little each frame. The bar only draws; the timer does the
 * ending, so the two agree only while both sides ask PowerDuration for the same key. Magnet,
 * double coins and double score share StartTimedPower, while the jetpack has its own path because
 * it also changes the runner's model, clip, speed, camera and fog. The HUD, the generator and the
 * coin trail may be absent and are checked before use, but the game manager and the runner must
 * exist.
 */
#include "game/gameplay/PlayerPowerManager.h"

#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/progress/GameStats.h"
#include "game/runner/ModelClips.h"
#include "game/runner/PlayerAnimationController.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SoundManager.h"
#include "game/screens/run/HudController.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/UpperCoinsScript.h"

using engine::Ref;

engine::Ref<PlayerPowerManager> PlayerPowerManager::instance;

namespace {

// Indexes of the HUD's power bars.
constexpr int kMagnetBar = 0;
constexpr int kDoubleCoinsBar = 2;
// These positions are fixed by the HUD's fillBar list, which needs at least five entries: at()
// throws on an index beyond the end.
constexpr int kFlyingBar = 3;
constexpr int kDoubleScoreBar = 4;

constexpr float kBannerSeconds = 2.0f;
// The double-coins bar outlasts its timer by this much (the doubled worth outlasts both).
constexpr float kDoubleCoinsBarExtra = 2.0f;
// Character 2 sits higher in the jetpack harness than on foot.
constexpr int kTallCharacter = 2;
constexpr float kTallCharacterFlyingY = 0.23f;
constexpr float kTallCharacterRunningY = 0.106f;

int SelectedCharacter() { return GameManager::Instance()->gameStats->PlayerSelect(); }

// The view a jetpack flight gets: the track closes in, so the far end stays hidden in the fog.
void JetpackView() {
    // The camera is optional here, but the fog below is set either way. Fog is full at 145.6,
    // short of the clip plane at 155, so geometry has already faded out where the camera stops
    // drawing it. Moving one of these distances means checking the other.
    if (const Ref<GamePlayManager> gameplay = GamePlayManager::Instance(); gameplay && gameplay->mainCamera) {
        gameplay->mainCamera->farClipPlane = 155.0f;
    }
    auto& look = engine::RenderSettings::current();
    look.fogStartDistance = 100.6f;
    look.fogEndDistance = 145.6f;
}

}  // namespace

// With a base of 10 and 5 stored under the key, a power lasts 15 seconds. The sum is not cached,
// so a caller gets the values as they stand at that moment.
float PlayerPowerManager::PowerDuration(const std::string& extraSecondsKey) {
    return static_cast<float>(GameManager::Instance()->powerDuration) + engine::PlayerPrefs::GetFloat(extraSecondsKey);
}

void PlayerPowerManager::Update() {
    // The flags are tested one by one, not as alternatives, because several powers can run
    // together and each bar has to move on its own.
    if (isJetpackEnabled) FlyingShowPowerBar();
    if (isMagnetEnabled) MagnetShowPowerBar();
    if (isUnicornRunPower) DoubleTapPowerBar();
    if (isDoubleCoinsEnabled) DoubleCoinsShowPowerBar();
    if (isDoubleScoreEnabled) DoubleScoreShowPowerBar();
}

// --- magnet, double coins, double score ----------------------------------------------

void PlayerPowerManager::StartTimedPower(int bar, Banner banner, Step hideBanner, Step end, float duration) {
    // A missing HUD skips only the bar and the banner; the timers below are still set, so the
    // power ends on time without a display.
    if (const Ref<HudController> hud = HudController::Instance()) {
        hud->fillBar.at(static_cast<std::size_t>(bar))->SetFillAmount(1.0f);
    }
    SetBannerActive(banner, true);
    Invoke(hideBanner, kBannerSeconds);
    // Without the cancel, the first pickup's end would cut the second short: taken at 0 s and
    // again at 6 s with a duration of 10, the power must end at 16 s, not at 10 s.
    CancelInvoke(end);
    Invoke(end, duration);
}

void PlayerPowerManager::SetBannerActive(Banner banner, bool active) {
    // The banner is a pointer to a HudController member, so one function serves all three texts;
    // it is applied to the live HUD at the time of the call.
    if (const Ref<HudController> hud = HudController::Instance()) ((*hud).*banner)->SetActive(active);
}

void PlayerPowerManager::EnableMagnet() {
    isMagnetEnabled = true;
    // The key must be the one MagnetShowPowerBar uses, or the bar would run empty before or after
    // the magnet ends.
    StartTimedPower(kMagnetBar, &HudController::magnetText, &PlayerPowerManager::DisableMagnetText,
                    &PlayerPowerManager::DisableMagnet, PowerDuration("MagnetTime"));
}

void PlayerPowerManager::DisableMagnet() {
    // Without a generator only its flag is skipped; the magnet still ends.
    if (const Ref<PowerUpGenerator> generator = PowerUpGenerator::instance) generator->isPowerOnScreen = false;
    isMagnetEnabled = false;
}

void PlayerPowerManager::EnableDoubleCoin() {
    isDoubleCoinsEnabled = true;
    StartTimedPower(kDoubleCoinsBar, &HudController::text2x, &PlayerPowerManager::Disable2xText,
                    &PlayerPowerManager::DisableDoubleCoin, PowerDuration("DoubleCoins"));
}

void PlayerPowerManager::DisableDoubleCoin() {
    isDoubleScoreEnabled = false;
    GameManager::Instance()->X2Animation = false;
}

void PlayerPowerManager::EnableDoubleScore() {
    isDoubleScoreEnabled = true;
    StartTimedPower(kDoubleScoreBar, &HudController::textdoubleScore, &PlayerPowerManager::DisableScoreText,
                    &PlayerPowerManager::DisableDoubleScore, PowerDuration("DoubleScore"));
}

void PlayerPowerManager::DisableDoubleScore() { isDoubleScoreEnabled = false; }

void PlayerPowerManager::EnableAlphabaticPower() { isAlphabetEnable = true; }

void PlayerPowerManager::DisableMagnetText() { SetBannerActive(&HudController::magnetText, false); }
void PlayerPowerManager::Disable2xText() { SetBannerActive(&HudController::text2x, false); }
void PlayerPowerManager::DisableScoreText() { SetBannerActive(&HudController::textdoubleScore, false); }

// --- jetpack ---------------------------------------------------------------------------

void PlayerPowerManager::EnableJetPack() {
    const Ref<GameManager> manager = GameManager::Instance();
    const Ref<PlayerScript> runner = PlayerScript::instance;
    // The two model flags are tested separately. With both set, the peacock block runs last and
    // its model is the one shown; with neither set, the flight leaves both models as they were.
    if (manager->unicorn) {
        runner->jetPackObject->SetActive(true);
        runner->jetPackPeacockObject->SetActive(false);
    }
    if (manager->peaCock) {
        // Sets the local rotation outright to a quarter turn about the vertical axis instead of
        // adding to it, so repeated flights don't keep turning the model.
        runner->jetPackPeacockObject->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        runner->jetPackPeacockObject->SetActive(true);
        runner->jetPackObject->SetActive(false);
    }
    PlayClip(runner->playerFBX, "Flying");
    if (const Ref<PlayerAnimationController> animation = PlayerAnimationController::instance) {
        // A run clip still waiting on the animation controller's timer would otherwise replace
        // "Flying" in mid-flight.
        animation->CancelInvoke(&PlayerAnimationController::PlayRunAnimation);
    }
    SoundManager::Instance()->Play_OneShot(SoundManager::Instance()->unicornPowerUpSound);
    runner->hasJumpedFromGround = true;
    if (SelectedCharacter() == kTallCharacter) SetPlayer3Height(kTallCharacterFlyingY);
    if (const Ref<HudController> hud = HudController::Instance()) {
        hud->fillBar.at(static_cast<std::size_t>(kFlyingBar))->SetFillAmount(1.0f);
    }
    // The boost holds for the flight only; DisableJetPack puts it back to 1.
    runner->speedBoostDueToJetPack = manager->speedBoostDueToJetPack;
    runner->isJetPackActive = 1;
    JetpackView();
    // Has to come before DisableUnicornRun, which reads this flag to choose between "Flying" and
    // "Run"; set later, the runner would fly with the running clip.
    isJetpackEnabled = true;
    if (isUnicornRunPower) DisableUnicornRun();
    // As in StartTimedPower, a second jetpack in mid-flight drops the pending end and gets the
    // full duration again.
    CancelInvoke(&PlayerPowerManager::DisableJetPack);
    Invoke(&PlayerPowerManager::DisableJetPack, PowerDuration("Flying"));
    // The coroutine is started on this component, though its body belongs to the trail.
    // DisableJetPack calls the trail's ResetCoins when the flight is over.
    if (const Ref<UpperCoinsScript> trail = UpperCoinsScript::instance) StartCoroutine(trail->CreateJetpackCoins());
}

void PlayerPowerManager::DisableJetPack() {
    const Ref<PlayerScript> runner = PlayerScript::instance;
    runner->jetPackObject->SetActive(false);
    runner->jetPackPeacockObject->SetActive(false);
    if (const Ref<UpperCoinsScript> trail = UpperCoinsScript::instance) trail->ResetCoins();
    runner->speedBoostDueToJetPack = 1.0f;
    if (const Ref<PowerUpGenerator> generator = PowerUpGenerator::instance) generator->isPowerOnScreen = false;
    isJetpackEnabled = false;
    isJetPackJustTurnedOff = true;
    // DisableUnicornRun leaves this flag set, so it can still be true after a flight. The runner's
    // own model is then shown again and the unicorn model stays hidden.
    if (isUnicornRunPower) {
        runner->playerFBX->SetActive(true);
        runner->unicornFBX->SetActive(false);
    }
    SoundManager::Instance()->otherLoop->Stop();
    runner->isJetPackActive = 0;
    // The fall from the flight ends in a landing that brings the running clip back. Set at
    // the start, the flag is lost when the flight touched down on a roof on the way up, and
    // the runner went on "Flying", refusing every jump, for the rest of the run.
    runner->hasJumpedFromGround = true;
    // The half second leaves character 2 at its flying height for the start of the fall;
    // UniCornHide then lowers it.
    Invoke(&PlayerPowerManager::UniCornHide, 0.5f);
}

void PlayerPowerManager::UniCornHide() {
    const Ref<GameManager> manager = GameManager::Instance();
    const Ref<PlayerScript> runner = PlayerScript::instance;
    // Brings the model from 0.23 back to 0.106, undoing what EnableJetPack did. The other
    // characters' height is never touched.
    if (SelectedCharacter() == kTallCharacter) SetPlayer3Height(kTallCharacterRunningY);
    if (manager->unicorn) runner->jetPackObject->SetActive(false);
    if (manager->peaCock) runner->jetPackPeacockObject->SetActive(false);
}

void PlayerPowerManager::SetPlayer3Height(float y) const {
    const Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (!gameplay || !gameplay->player3) return;
    engine::Transform& model = gameplay->player3->transform();
    // Copies the whole local position and changes y alone, so the model's x and z offsets under
    // its parent survive.
    glm::vec3 local = model.localPosition();
    local.y = y;
    model.SetLocalPosition(local);
}

void PlayerPowerManager::DisableUnicornRun() {
    if (const Ref<HudController> hud = HudController::Instance()) {
        hud->doubleTapPower->SetActive(false);
        hud->doubleTapSpriteAnim->SetActive(false);
    }
    const Ref<PlayerScript> runner = PlayerScript::instance;
    runner->playerFBX->SetActive(true);
    runner->unicornFBX->SetActive(false);
    // The clip follows the flag: called from EnableJetPack it is already true, giving "Flying";
    // with no jetpack on, the runner goes back to "Run".
    PlayClip(runner->playerFBX, isJetpackEnabled ? "Flying" : "Run");
}

void PlayerPowerManager::resetRunAnim() { PlayerAnimationController::instance->PlayRunAnimation(); }

// --- bars --------------------------------------------------------------------------------

void PlayerPowerManager::ShrinkBar(void (HudController::*show)(float), float duration) {
    const Ref<HudController> hud = HudController::Instance();
    if (!hud) return;
    // A duration of 0 (an unset unicorn duration) empties the bar at once.
    const float step = duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
    ((*hud).*show)(step);
}

void PlayerPowerManager::MagnetShowPowerBar() {
    ShrinkBar(&HudController::ShowMagnetPowerUpBar, PowerDuration("MagnetTime"));
}

void PlayerPowerManager::FlyingShowPowerBar() {
    ShrinkBar(&HudController::ShowFlyingPowerUpBar, PowerDuration("Flying"));
}

void PlayerPowerManager::DoubleCoinsShowPowerBar() {
    // With a duration of 10 s the bar is spread over 12 s, so about a sixth of it is left when the
    // timer calls DisableDoubleCoin.
    ShrinkBar(&HudController::ShowDoubleCoinsPowerUpBar, PowerDuration("DoubleCoins") + kDoubleCoinsBarExtra);
}

void PlayerPowerManager::DoubleScoreShowPowerBar() {
    ShrinkBar(&HudController::ShowDoubleScorePowerUpBar, PowerDuration("DoubleScore"));
}

void PlayerPowerManager::DoubleTapPowerBar() {
    // The unicorn's length comes from the game manager alone, with no bought seconds added. A
    // value of 0 reaches ShrinkBar's guard instead of a division.
    ShrinkBar(&HudController::ShowDoubleTapPowerUpBar,
              static_cast<float>(GameManager::Instance()->unicronPowerDuration));
}
