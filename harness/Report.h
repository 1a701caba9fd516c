#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "harness/RunRecorder.h"

namespace engine {
class Engine;
}

namespace app {

// The JSON report of a headless run: where the game is, the navigation stack and the
// screens entered, the runner, the stored preferences, the sounds played, the analytics
// events sent, the objects alive and every error logged.
nlohmann::json BuildReport(const engine::Engine& engine, const RunRecorder& recorder, std::uint64_t frames,
                           const std::vector<std::string>& errors);

}  // namespace app
