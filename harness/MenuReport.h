#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}


namespace app {

// What the live main menu shows: `coins`, `best`, `charges` and `sound` ("on" or "off");
// null without a main menu.
nlohmann::json MainMenuReport(const engine::Engine& engine);
// The stored state of every mission, "Mission0" to "Mission9".
nlohmann::json MissionsReport(const engine::Engine& engine);
// What the open missions panel's rows show of each goal ("312 / 500 coins"), by mission key;
// null without the panel.
nlohmann::json MissionProgressReport(const engine::Engine& engine);

}  // namespace app
