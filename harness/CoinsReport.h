#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace app {

// The coins out on the track at the end: how many, how many of them are on screen, and how
// far ahead of the camera the nearest and farthest of those on screen are (null when none).
nlohmann::json CoinsInViewReport(const engine::Engine& engine);

}  // namespace app
