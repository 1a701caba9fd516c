#include "harness/RunRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/run/HudController.h"
#include "game/track/PlatformManager.h"

namespace app {

void RunRecorder::Awake() {
    sceneHandler_ = gameObject().engine().sceneLoaded.Add([this](const std::string& scene) { Follow(scene); });
}

void RunRecorder::OnDestroy() { gameObject().engine().sceneLoaded.Remove(sceneHandler_); }

// Each load makes a new game manager and track; the first screen comes when the scene starts.
void RunRecorder::Follow(const std::string&) {
    const engine::Engine& engine = gameObject().engine();
    if (const engine::Ref<GameManager> manager = engine.FindObjectOfType<GameManager>()) {
        manager->GameStateChanged.Add([this](ScreenState entered) {
            screens_.emplace_back(ToString(entered));
            if (entered == ScreenState::HUDController) hudOpening_ = true;
        });
    }
    if (const engine::Ref<PlayerCollisionDetector> contacts = engine.FindObjectOfType<PlayerCollisionDetector>()) {
        contacts->pickedUp.Add([this](const std::string& tag) { ++pickups_[tag]; });
        contacts->hitHurdle.Add([this](const std::string& tag) { ++hits_[tag]; });
    }
    if (const engine::Ref<PlatformManager> track = engine.FindObjectOfType<PlatformManager>()) {
        track->themeRunStarted.Add([this](int theme) { themes_.push_back(theme); });
        track->themePatchPlaced.Add([this] { ++patches_; });
        track->connectionPlaced.Add([this](int index) { connections_.push_back(index); });
    }
}

// The run's screen is built just after its state is entered; its countdown begins half a
// second later, so catching it at the end of that frame is in time.
void RunRecorder::FollowHud() {
    if (!hudOpening_) return;
    hudOpening_ = false;
    const engine::Ref<HudController> hud = HudController::Instance();
    // A checked reference: a new HUD may live where a destroyed one did.
    if (!hud || (followedHud_ && followedHud_.get() == hud.get())) return;
    followedHud_ = hud;
    hud->countdownShown.Add([this](const std::string& text) { countdown_.push_back(text); });
}

void RunRecorder::WatchForFreeze() {
    // By the rule `press` and the `buttons` report follow: a covered button is no way out.
    engine::UiSystem* ui = gameObject().engine().TryService<engine::UiSystem>();
    if (ui && !ui->FingerPressableButtons().empty()) {
        frozenFor_ = 0.0f;
        return;
    }
    frozenFor_ += engine::Time::unscaledDeltaTime();
    frozenLongest_ = std::max(frozenLongest_, frozenFor_);
}

void RunRecorder::LateUpdate() {
    livePeak_ = std::max(livePeak_, gameObject().engine().objectCount());
    FollowHud();
    // Looking for buttons costs a walk over every object, so only while time stands still.
    if (engine::Time::timeScale() > 0.0f) {
        frozenFor_ = 0.0f;
    } else {
        WatchForFreeze();
    }
    const engine::Ref<PlatformManager> track = PlatformManager::instance;
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    if (!track || !runner || Game::gameState != Game::GameState::Playing) return;
    if (!trackLaid_ && track->spawnPoint() == glm::vec3(0.0f)) return;  // nothing laid yet
    const float ahead = track->spawnPoint().z - runner->transform().position().z;
    trackAheadLeast_ = trackLaid_ ? std::min(trackAheadLeast_, ahead) : ahead;
    trackLaid_ = true;
}

}  // namespace app
