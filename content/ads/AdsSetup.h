#pragma once

#include "engine/platform/HouseAdMediation.h"

namespace engine {
class Engine;
}

namespace content {

// Puts the configured ad manager into the scene being built: one banner adapter, the
// rewarded video for INCENTIVE and interstitials for MAINMENU and GAMEOVER. When a manager
// lives on from an earlier scene, this copy removes itself.
void BuildAdsManager(engine::Engine& engine);

// Makes the house-ad SDK, drawn by the game's own cards, the engine's ad SDK for the rest
// of the program. Veiled, as in a replay, the ads come and go as they did but show nothing
// of themselves.
engine::HouseAdMediation& AddHouseAds(engine::Engine& engine, const engine::HouseAdSettings& settings,
                                      bool veiled = false);

}  // namespace content
