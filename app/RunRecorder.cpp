/*
 * Gathers facts about a run as it is played. Each scene load hooks the new game manager and track,
 * whose events add to lists and a count that carry on from scene to scene. LateUpdate samples the
 * two figures taken by polling: the peak object count and the shortest track ahead.
 */
#include "app/RunRecorder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/runner/PlayerScript.h"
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
        manager->GameStateChanged.Add([this](ScreenState entered) { screens_.emplace_back(ToString(entered)); });
    }
    if (const engine::Ref<PlatformManager> track = engine.FindObjectOfType<PlatformManager>()) {
        track->themeRunStarted.Add([this](int theme) { themes_.push_back(theme); });
        track->themePatchPlaced.Add([this] { ++patches_; });
        track->connectionPlaced.Add([this](int index) { connections_.push_back(index); });
    }
}

void RunRecorder::LateUpdate() {
    // Comes before the early returns, so the peak also covers frames outside play.
    livePeak_ = std::max(livePeak_, gameObject().engine().objectCount());
    const engine::Ref<PlatformManager> track = PlatformManager::instance;
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    if (!track || !runner || Game::gameState != Game::GameState::Playing) return;
    if (!trackLaid_ && track->spawnPoint() == glm::vec3(0.0f)) return;  // nothing laid yet
    // With the spawn point at z 120 and the runner at 75, 45 is left ahead.
    const float ahead = track->spawnPoint().z - runner->transform().position().z;
    // The first sample replaces the starting -1, which std::min would otherwise keep over every
    // positive length.
    trackAheadLeast_ = trackLaid_ ? std::min(trackAheadLeast_, ahead) : ahead;
    trackLaid_ = true;
}

}  // namespace app
