/*
 * Gathers the state of a run into one JSON object, partly from live objects and engine services
 * and partly from what the recorder collected along the way. Small helpers each read one source
 * and choose what its absence looks like: null for a missing runner, an empty list or object for a
 * missing service or manager. BuildReport calls them together with the report functions of other
 * headers, so the result is a snapshot of the moment it is called, except for the recorder's
 * histories and peaks.
 */
#include "harness/Report.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "harness/AdsReport.h"
#include "harness/Autopilot.h"
#include "harness/BootReport.h"
#include "harness/CoinsReport.h"
#include "harness/SceneryReport.h"
#include "harness/ShopReport.h"
#include "harness/MenuReport.h"
#include "harness/DailyReport.h"
#include "harness/GameOverReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Animation.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/progress/BestRuns.h"
#include "game/runner/PlayerScript.h"

namespace app {
namespace {

nlohmann::json RunnerReport() {
    // A null runner makes the whole section null, which readers can tell from a runner standing at
    // the origin.
    PlayerScript* runner = PlayerScript::instance.get();
    if (!runner) return nullptr;
    const glm::vec3 p = runner->transform().position();
    auto controller = runner->controller.get();
    const engine::Ref<engine::GameObject> model = runner->playerFBX;
    // The clip needs both a model and an Animation on it; if either is absent, clip is null and
    // the other fields are still filled in.
    const engine::Animation* clips = model ? model->GetComponent<engine::Animation>().get() : nullptr;
    // The nested braces around p.x, p.y and p.z become an array because their items are plain
    // numbers; the outer braces become an object because each item is a pair that starts with a
    // string.
    return {{"lane", runner->currentLane},
            {"clip", clips ? nlohmann::json(clips->lastStartedClip()) : nlohmann::json(nullptr)},
            {"position", {p.x, p.y, p.z}},
            {"speed", runner->speed},
            {"grounded", controller != nullptr && controller->isGrounded()}};
}

nlohmann::json InputReport() {
    const PlayerScript* runner = PlayerScript::instance.get();
    if (!runner) return nullptr;
    return {{"threshold_pt", runner->tuning.swipeThresholdPt}, {"buffered", runner->bufferedCommands}};
}

nlohmann::json PreferencesReport(const engine::Engine& engine) {
    nlohmann::json prefs = nlohmann::json::object();
    if (const auto* store = engine.TryService<engine::PreferencesStore>()) {
        for (const auto& [key, value] : store->entries()) {
            // The stored value is a variant, and visiting it keeps its own type in the JSON, so a
            // number is not turned into a string. The key is captured under a new name because a
            // structured binding cannot be captured directly before C++20.
            std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
        }
    }
    return prefs;
}

nlohmann::json AnalyticsReport(const engine::Engine& engine) {
    const auto* analytics = engine.TryService<engine::AnalyticsRecorder>();
    return analytics ? nlohmann::json(analytics->names()) : nlohmann::json::array();
}

nlohmann::json SoundsReport(const engine::Engine& engine) {
    nlohmann::json sounds = nlohmann::json::array();
    if (const auto* audio = engine.TryService<engine::AudioSystem>()) {
        // One entry per start that the audio system still lists as recent, so a clip played twice
        // can appear twice.
        for (const auto& played : audio->played().recent()) sounds.push_back(played.clip);
    }
    return sounds;
}

nlohmann::json SoundsStartedReport(const engine::Engine& engine) {
    const auto* audio = engine.TryService<engine::AudioSystem>();
    // Without an audio system this is an empty object, not an empty array, unlike the list of
    // recent sounds.
    return audio ? nlohmann::json(audio->played().starts()) : nlohmann::json::object();
}

// The most memory the process has held resident so far.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Dividing by 1024 gives megabytes: 204800 becomes 200.0. The figure is a high-water mark, so
    // it does not fall when memory is released.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in kilobytes on Linux
}

nlohmann::json PowersReport() {
    nlohmann::json on = nlohmann::json::array();
    const engine::Ref<PlayerPowerManager> powers = PlayerPowerManager::instance;
    if (!powers) return on;
    // Names follow the order of this table, not the order in which the powers were picked up, so
    // equal sets of powers give equal lists. A new power needs a row here to show up in the
    // report.
    const std::pair<const char*, bool> flags[] = {
        {"magnet", powers->isMagnetEnabled},         {"jetpack", powers->isJetpackEnabled},
        {"double_coins", powers->isDoubleCoinsEnabled}, {"double_score", powers->isDoubleScoreEnabled},
        {"unicorn_run", powers->isUnicornRunPower},  {"letter", powers->isAlphabetEnable}};
    for (const auto& [name, set] : flags) {
        if (set) on.push_back(name);
    }
    return on;
}

nlohmann::json StackReport() {
    nlohmann::json stack = nlohmann::json::array();
    if (const engine::Ref<MenuManager> menus = MenuManager::Instance()) {
        // The states keep the order in which the menu manager hands them over. Each name is made
        // into a std::string before it is added to the array.
        for (ScreenState state : menus->navigationStates()) stack.push_back(std::string(ToString(state)));
    }
    return stack;
}

// The stored board, best first.
nlohmann::json BestRunsReport(const engine::Engine& engine) {
    nlohmann::json board = nlohmann::json::array();
    auto* store = engine.TryService<engine::PreferencesStore>();
    if (!store) return board;
    for (const BestRun& run : BestRuns(*store).Board()) {
        // Entries are appended in the order the board returns them, so the array position is the
        // rank. The record itself is left out and only whether it is non-empty is told, which
        // keeps the report short.
        board.push_back({{"score", run.score},
                         {"coins", run.coins},
                         {"seconds", run.seconds},
                         {"character", run.character},
                         {"distance", run.distance},
                         {"date", run.date},
                         {"recorded", !run.record.empty()}});
    }
    return board;
}

}  // namespace

nlohmann::json BuildReport(const engine::Engine& engine, const RunRecorder& recorder, std::uint64_t frames,
                           const std::vector<std::string>& errors) {
    GameManager* manager = engine.FindObjectOfType<GameManager>().get();
    // Score and coins come from this object and are null when the scene has none, so a 0 means
    // that a run's display exists and shows nothing earned yet. The manager above does the same
    // for the screen name.
    const GamePlayGUI* gui = engine.FindObjectOfType<GamePlayGUI>().get();
    // Both branches of a conditional need one common type, hence the explicit json around the
    // value and the nullptr. Keys are kept sorted by the default json object, so the order written
    // here does not decide the order of output. For live_peak, the recorder samples once a frame,
    // so the current count is compared as well: a recorded peak of 900 with 950 objects alive now
    // reports 950.
    return {{"scene", engine.activeSceneName()},
            {"screen", manager ? nlohmann::json(std::string(ToString(manager->currentState))) : nlohmann::json(nullptr)},
            {"stack", StackReport()},
            {"screens", recorder.screens()},
            {"phase", std::string(ToString(Game::gameState))},
            {"countdown", recorder.countdown()},
            {"score", gui ? nlohmann::json(gui->score) : nlohmann::json(nullptr)},
            {"coins", gui ? nlohmann::json(gui->coinsCollected) : nlohmann::json(nullptr)},
            {"coins_in_view", CoinsInViewReport(engine)},
            {"powers", PowersReport()},
            {"pickups", recorder.pickups()},
            {"hits", recorder.hits()},
            {"game_overs", CountGameOvers(recorder.screens())},
            {"frames", frames},
            {"runner", RunnerReport()},
            {"input", InputReport()},
            {"prefs", PreferencesReport(engine)},
            {"sounds", SoundsReport(engine)},
            {"sounds_started", SoundsStartedReport(engine)},
            {"analytics", AnalyticsReport(engine)},
            {"themes", recorder.themes()},
            {"patches", recorder.patches()},
            {"connections", recorder.connections()},
            {"scenery", SceneryReport()},
            {"track_ahead_least", recorder.trackAheadLeast()},
            {"objects", {{"live", engine.objectCount()},
                         {"active", engine.activeObjectCount()},
                         {"live_peak", std::max(recorder.livePeak(), engine.objectCount())}}},
            {"rss_mb_peak", PeakResidentMegabytes()},
            {"autopilot", AutopilotReport(engine)},
            {"pacing", PacingReport(engine)},
            {"boot", BootReport(engine)},
            {"links", LinksReport(engine)},
            {"consent", ConsentReport(engine)},
            {"buttons", ButtonsReport(engine)},
            {"store", StoreReport(engine)},
            {"characters", CharactersReport(engine)},
            {"price_buttons", PriceButtonsReport(engine)},
            {"ads", AdsReport()},
            {"banner", BannerReport(engine)},
            {"reward_mode", RewardModeReport()},
            {"mainmenu", MainMenuReport(engine)},
            {"missions", MissionsReport(engine)},
            {"mission_progress", MissionProgressReport(engine)},
            {"daily", DailyReport()},
            {"gameover", GameOverReport()},
            {"best_runs", BestRunsReport(engine)},
            {"frozen_without_button_s", recorder.frozenWithoutButtonLongest()},
            {"errors", errors}};
}

}  // namespace app
