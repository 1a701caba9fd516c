#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

// The JSON report of a headless run: where the game is, the runner, the stored
// preferences, the sounds played and every error logged.
nlohmann::json BuildReport(const engine::Engine& engine, std::uint64_t frames, const std::vector<std::string>& errors);

}  // namespace app
