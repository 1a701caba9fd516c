#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}


namespace app {

// Every full-screen ad shown: placement state, kind, network and whether its close paid.
nlohmann::json AdsReport();
// Whether the banner is on the screen now, where, and the network serving it.
nlohmann::json BannerReport(const engine::Engine& engine);
// The reward mode awaiting a video (GameManager::CURRMODE).
nlohmann::json RewardModeReport();

}  // namespace app
