#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}


namespace app {

// The boot screen while it is up: whether the consent popup shows, the bar's value and the
// tip shown; null once the game scene has taken over.
nlohmann::json BootReport(const engine::Engine& engine);
// Every link handed to the platform's opener, in order.
nlohmann::json LinksReport(const engine::Engine& engine);
// The two stored consent answers.
nlohmann::json ConsentReport(const engine::Engine& engine);
// The object names of the buttons a finger could press now, sorted.
nlohmann::json ButtonsReport(const engine::Engine& engine);

}  // namespace app
