/*
 * Builds the menu part of a report as JSON by reading the text of live labels and the stored
 * mission values. Label text passes through one converter that turns whole numbers into JSON
 * numbers, while mission progress stays as text. A missing panel, label or stored key comes out as
 * null, so absence can be told from zero.
 */
#include "harness/MenuReport.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/progress/MissionKeys.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/Mission.h"

namespace app {
namespace {

// A label's number as a number; anything else as the words it shows.
nlohmann::json Shown(const engine::Ref<engine::Text>& label) {
    if (!label) return nullptr;
    const std::string& words = label->text;
    int value = 0;
    // The parse must use up the whole text to count as a number: "250" gives 250, while "312 /
    // 500" stops at the space and stays text, as do empty text and values too big for an int.
    const auto [end, error] = std::from_chars(words.data(), words.data() + words.size(), value);
    if (error == std::errc() && end == words.data() + words.size()) return value;
    return words;
}

}  // namespace

nlohmann::json MainMenuReport(const engine::Engine& engine) {
    const engine::Ref<MainMenuScreen> menu = engine.FindObjectOfType<MainMenuScreen>();
    if (!menu) return nullptr;
    const auto label = [&](std::size_t i) { return i < menu->lifeTimecoins.size() ? Shown(menu->lifeTimecoins[i]) : nullptr; };
    return {{"coins", label(0)},
            {"best", label(1)},
            {"charges", Shown(menu->unicornPurchaseNo)},
            {"sound", menu->soundOn() ? "on" : "off"}};
}

nlohmann::json MissionsReport(const engine::Engine& engine) {
    nlohmann::json missions = nlohmann::json::object();
    const auto* store = engine.TryService<engine::PreferencesStore>();
    for (int i = 0; i < kMissionCount; ++i) {
        const std::string key = MissionKey(i);
        // HasKey keeps a mission that was never stored, null here, apart from one stored as an
        // empty string.
        missions[key] = store && store->HasKey(key) ? nlohmann::json(store->GetString(key)) : nlohmann::json(nullptr);
    }
    return missions;
}

nlohmann::json MissionProgressReport(const engine::Engine& engine) {
    const engine::Ref<MissionsPanel> panel = engine.FindObjectOfType<MissionsPanel>();
    if (!panel) return nullptr;
    nlohmann::json rows = nlohmann::json::object();
    for (const engine::Ref<Mission>& row : panel->mission) {
        if (row && row->progress) rows[MissionKey(row->id)] = row->progress->text;
    }
    return rows;
}

}  // namespace app
