/*
 * Logs the demands of a run on its own clock, which only Advance moves; gestures and hits are
 * stamped with the time it last reached. Distance, gestures and quick gaps are summed in windows
 * of fixed length, and Report turns them into figures. Nothing is logged before the first Advance
 * or after the first hit.
 */
#include "harness/PacingLog.h"

#include <cmath>

namespace app {
namespace {

constexpr float kQuickGap = 1.0f;  // needed gestures closer than this feel unfair
// Two swipes the same way this close are one dodge across two lanes.
constexpr float kOneDodge = 0.5f;
constexpr float kCoinsWindow = 60.0f;

const char* NameOf(RunnerSwipe gesture) {
    switch (gesture) {
        case RunnerSwipe::Left:
        case RunnerSwipe::Right: return "lane_change";
        case RunnerSwipe::Up: return "jump";
        case RunnerSwipe::Down: return "roll";
    }
    return "";
}

}  // namespace

PacingLog::Window& PacingLog::WindowAt(float seconds) {
    // With 30 s windows, 65 s falls in index 2, and the resize fills any skipped windows with
    // zeros so positions still match time. The reference returned holds only until a later call
    // grows the vector.
    const auto index = static_cast<std::size_t>(std::max(0.0f, seconds) / kWindowSeconds);
    if (windows_.size() <= index) windows_.resize(index + 1);
    return windows_[index];
}

void PacingLog::Advance(float seconds, float z, int coins) {
    if (ended_) return;
    if (!started_) {
        started_ = true;
        // Taking the first z as the base keeps the starting position from counting as distance
        // run.
        lastZ_ = z;
    }
    seconds_ += seconds;
    WindowAt(seconds_).units += std::max(0.0f, z - lastZ_);
    lastZ_ = z;
    if (seconds_ <= kCoinsWindow) coinsBy60_ = coins;
}

void PacingLog::Needed(RunnerSwipe gesture) {
    if (ended_ || !started_) return;
    const bool sideways = gesture == RunnerSwipe::Left || gesture == RunnerSwipe::Right;
    // A merged swipe is not stored, so the span runs from the first one: after Left at 10.0 s,
    // Left at 10.3 s is dropped but Left at 10.6 s counts, and as a quick gap too.
    if (sideways && !needed_.empty() && needed_.back().gesture == gesture && seconds_ - needed_.back().at < kOneDodge) return;
    Window& window = WindowAt(seconds_);
    ++window.needed;
    if (!needed_.empty() && seconds_ - needed_.back().at < kQuickGap) ++window.quickGaps;
    needed_.push_back({seconds_, gesture});
}

void PacingLog::Hit(const std::string& hurdle) {
    if (ended_ || !started_) return;
    ended_ = true;
    hitBy_ = hurdle;
}

nlohmann::json PacingLog::Report() const {
    nlohmann::json density = nlohmann::json::array();
    nlohmann::json quick = nlohmann::json::array();
    for (const Window& window : windows_) {
        // 12 gestures over 400 units give 3.0; a window without distance gives 0 instead of
        // dividing by zero.
        density.push_back(window.units > 0.0f ? 100.0f * static_cast<float>(window.needed) / window.units : 0.0f);
        quick.push_back(window.quickGaps);
    }
    nlohmann::json cause = nullptr;
    if (hitBy_) {
        cause = {{"hurdle", *hitBy_}, {"after", nullptr}, {"since_s", nullptr}};
        if (!needed_.empty()) {
            cause["after"] = NameOf(needed_.back().gesture);
            cause["since_s"] = seconds_ - needed_.back().at;
        }
    }
    return {{"needed_per_100_units_by_30s", density},
            {"gaps_under_1s", quick},
            {"first_needed_s", needed_.empty() ? nlohmann::json(nullptr) : nlohmann::json(needed_.front().at)},
            {"survived_s", ended_ ? nlohmann::json(seconds_) : nlohmann::json(nullptr)},
            {"coins_by_60s", coinsBy60_},
            {"cause", cause}};
}

}  // namespace app
