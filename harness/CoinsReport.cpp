/*
 * Measures the coins that exist at the moment of the call against the z of the gameplay manager's
 * main camera. One pass counts them all and widens a nearest-to-farthest range with those on
 * screen; without a manager or a camera the result is null.
 */
#include "harness/CoinsReport.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CoinScript.h"
#include "game/gameplay/GamePlayManager.h"

namespace app {

nlohmann::json CoinsInViewReport(const engine::Engine& engine) {
    const engine::Ref<GamePlayManager> gameplay = GamePlayManager::Instance();
    if (!gameplay || !gameplay->mainCamera) return nullptr;
    const float camera = gameplay->mainCamera->transform().position().z;
    int live = 0;
    int onScreen = 0;
    std::optional<float> nearest;
    std::optional<float> farthest;
    for (const engine::Ref<CoinScript>& coin : engine.FindObjectsOfType<CoinScript>()) {
        ++live;
        if (!coin->OnScreen()) continue;
        ++onScreen;
        const float ahead = coin->transform().position().z - camera;
        // The first coin on screen meets an empty optional and is compared with itself, so it
        // becomes both ends. Coins 12 and then 30 ahead leave nearest at 12 and move farthest to
        // 30.
        nearest = std::min(nearest.value_or(ahead), ahead);
        farthest = std::max(farthest.value_or(ahead), ahead);
    }
    const auto shown = [](const std::optional<float>& value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); };
    return {{"live", live}, {"on_screen", onScreen}, {"nearest", shown(nearest)}, {"farthest", shown(farthest)}};
}

}  // namespace app
