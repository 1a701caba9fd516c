/*
 * Sets the pan of the shared effect source each frame; without that source it does nothing.
 */
#include "game/runner/LaneSoundPan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/screens/menus/SoundManager.h"

void LaneSoundPan::LateUpdate() {
    const engine::Ref<SoundManager> sound = SoundManager::Instance();
    if (!sound || !sound->oneshot) return;
    float pan = 0.0f;
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (Game::gameState == Game::GameState::Playing && manager) {
        const float outer = std::abs(manager->lanePositions.back());
        const float x = transform().position().x;
        // With outer lanes at 3 and -3, x = 1.5 gives half of outerLanePan, 0.25 by default.
        if (outer > 0.0f && std::isfinite(x)) pan = std::clamp(x / outer, -1.0f, 1.0f) * outerLanePan;
    }
    sound->oneshot->panStereo = pan;
}
