#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}


namespace app {

// The power-up store: per power-up its level (0 to 6), the price of its next level and its
// bought seconds. Null without a game scene.
nlohmann::json StoreReport(const engine::Engine& engine);
// The characters: the selection as a run reads it, the owned ones and the prices of 1 to 3.
nlohmann::json CharactersReport(const engine::Engine& engine);
// Every live price button (store, characters, revive) by object name: `price`, `affordable`
// and the coins `missing`.
nlohmann::json PriceButtonsReport(const engine::Engine& engine);

}  // namespace app
