#pragma once

#include <nlohmann/json.hpp>

namespace app {

// How densely each theme's patches are dressed, from the plans their scenery is built by:
// the kinds of prop placed, props per 100 units on each side and set pieces per 1000 units.
nlohmann::json SceneryReport();

}  // namespace app
