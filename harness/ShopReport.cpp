/*
 * Turns the state of the shop screens into JSON. The store and character reports look up the
 * scene's GameStats on each call and combine it with the price tables, so they hold nothing
 * between calls. The button report needs no GameStats: it reads what the price tags show.
 */
#include "harness/ShopReport.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "game/progress/CharacterOwnership.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/PriceTag.h"
#include "game/screens/menus/StoreManagers.h"

namespace app {

nlohmann::json StoreReport(const engine::Engine& engine) {
    const GameStats* stats = engine.FindObjectOfType<GameStats>().get();
    // The null pointer converts to a JSON null, which a reader can tell from an empty object.
    if (!stats) return nullptr;
    using PowerUp = StoreManagers::PowerUp;
    const std::pair<const char*, PowerUp> powerUps[] = {{"magnet", PowerUp::Magnet},
                                                        {"jetpack", PowerUp::Jetpack},
                                                        {"double_coins", PowerUp::DoubleCoins},
                                                        {"double_score", PowerUp::DoubleScore}};
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [name, powerUp] : powerUps) {
        // Level and price both derive from the stats found above, while the extra seconds are
        // asked for by power-up alone.
        store[name] = {{"level", StoreManagers::LevelOf(*stats, powerUp)},
                       {"price", StoreManagers::PriceAfter(StoreManagers::PurchasesOf(*stats, powerUp),
                                                           content::Tables().store.levelPrices)},
                       {"extra_seconds", StoreManagers::ExtraSecondsOf(powerUp)}};
    }
    return store;
}

nlohmann::json CharactersReport(const engine::Engine& engine) {
    const GameStats* stats = engine.FindObjectOfType<GameStats>().get();
    if (!stats) return nullptr;
    // Made an array up front, so owning nothing gives [] and not null. It holds indices: owning
    // the first and third characters gives [0, 2].
    nlohmann::json owned = nlohmann::json::array();
    for (int character = 0; character < kCharacterCount; ++character) {
        if (IsCharacterOwned(character)) owned.push_back(character);
    }
    return {{"selected", stats->PlayerSelect()}, {"owned", owned}, {"prices", content::Tables().store.characterPrices}};
}

nlohmann::json PriceButtonsReport(const engine::Engine& engine) {
    nlohmann::json buttons = nlohmann::json::object();
    for (const engine::Ref<PriceShown>& shown : engine.FindObjectsOfType<PriceShown>()) {
        if (!shown->gameObject().activeInHierarchy()) continue;
        // Keyed by object name, so of two active buttons with the same name the later one replaces
        // the earlier.
        buttons[shown->gameObject().name()] = {
            {"price", shown->price}, {"affordable", shown->missing == 0}, {"missing", shown->missing}};
    }
    return buttons;
}

}  // namespace app
