/*
 * Turns runs into typed table rows and back, and keeps the ranked board within its limit. What
 * comes out of the store is checked first: FromRow drops a row of the wrong shape and pulls
 * numbers into range, and Board sorts and trims the result again. Keep builds on Board, so it
 * ranks a new run against checked rows and writes back only those.
 */
#include "game/progress/BestRuns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace {

using Column = engine::RowTable::Column;

constexpr const char* kBoard = "best_runs";
constexpr const char* kLast = "last_run";
// Beyond a day of play a stored length is no run's.
constexpr float kLongest = 86400.0f;
constexpr float kFarthest = 1e9f;
// The length of "2026-12-23T13:20:45": ten characters of date, the T and eight of time.
constexpr std::size_t kDateLength = 19;

// The column order is a contract with FromRow and ToRow, which go by position. A column added here
// must be added to both, and to the count of 7 in FromRow.
engine::RowTable Layout(const char* name) {
    return {name,
            {{"score", Column::Integer},
             {"coins", Column::Integer},
             {"distance", Column::Real},
             {"seconds", Column::Real},
             {"character", Column::Integer},
             {"date", Column::Text},
             {"record", Column::Blob}}};
}

int WholeIn(std::int64_t value, int low, int high) {
    // Clamps in 64 bits before narrowing, so a stored 5000000000 becomes the largest int instead
    // of wrapping round.
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

float RealIn(double value, float high) {
    // NaN has to be caught before the clamp, which would let it through; infinities become 0 too,
    // not the upper limit.
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, 0.0, static_cast<double>(high))) : 0.0f;
}

std::optional<BestRun> FromRow(const engine::Row& row) {
    if (row.size() != 7) return std::nullopt;
    // get_if gives null when the cell holds another type, so a mistyped cell rejects the row
    // without throwing.
    const auto* score = std::get_if<std::int64_t>(&row[0]);
    const auto* coins = std::get_if<std::int64_t>(&row[1]);
    const auto* distance = std::get_if<double>(&row[2]);
    const auto* seconds = std::get_if<double>(&row[3]);
    const auto* character = std::get_if<std::int64_t>(&row[4]);
    const auto* date = std::get_if<std::string>(&row[5]);
    const auto* record = std::get_if<std::vector<std::uint8_t>>(&row[6]);
    if (!score || !coins || !distance || !seconds || !character || !date || !record) return std::nullopt;
    constexpr int kMost = std::numeric_limits<int>::max();
    return BestRun{WholeIn(*score, 0, kMost),
                   WholeIn(*coins, 0, kMost),
                   RealIn(*distance, kFarthest),
                   RealIn(*seconds, kLongest),
                   WholeIn(*character, 0, BestRuns::kCharacters - 1),
                   date->substr(0, kDateLength),
                   *record};
}

engine::Row ToRow(const BestRun& run) {
    return {std::int64_t{run.score},
            std::int64_t{run.coins},
            static_cast<double>(run.distance),
            static_cast<double>(run.seconds),
            std::int64_t{run.character},
            run.date,
            run.record};
}

std::vector<BestRun> Read(const std::vector<engine::Row>& rows) {
    std::vector<BestRun> runs;
    for (const engine::Row& row : rows) {
        if (std::optional<BestRun> run = FromRow(row)) runs.push_back(std::move(*run));
    }
    return runs;
}

bool Better(const BestRun& a, const BestRun& b) {
    if (a.score != b.score) return a.score > b.score;
    // Dates in this fixed-width form sort as text in order of time, so no parsing is needed.
    return a.date < b.date;  // the earlier of two equal scores keeps its place
}

}  // namespace

std::vector<engine::RowTable> BestRuns::Tables() { return {Layout(kBoard), Layout(kLast)}; }

std::vector<BestRun> BestRuns::Board() const {
    std::vector<BestRun> runs = Read(store_.Rows(kBoard));
    // Stored rows are kept in order, but their order is not trusted either.
    std::stable_sort(runs.begin(), runs.end(), Better);
    if (runs.size() > kKept) runs.resize(kKept);
    return runs;
}

std::optional<BestRun> BestRuns::Last() const {
    std::vector<BestRun> runs = Read(store_.Rows(kLast));
    if (runs.empty()) return std::nullopt;
    return std::move(runs.front());
}

bool BestRuns::Keep(const BestRun& run, const std::optional<BestRun>& earlier) {
    const engine::PreferencesStore::Transaction together(store_);
    store_.SetRows(kLast, {ToRow(run)});
    std::vector<BestRun> board = Board();
    // The match compares every field, the record included, so `earlier` must be exactly the run
    // that was kept before.
    const auto same = earlier ? std::find(board.begin(), board.end(), *earlier) : board.end();
    if (same != board.end()) {
        // The board is left as it was, though the last run above has already been replaced.
        if (same->score > run.score) return true;  // its best game over stays
        // Taken out first, so one run never fills two places. It also frees a place, so the new
        // entry is sure to fit.
        board.erase(same);
    }
    board.push_back(run);
    std::stable_sort(board.begin(), board.end(), Better);
    if (board.size() > kKept) board.resize(kKept);
    // With ten runs on the board and 500 the lowest, a run of 400 sorts eleventh, is cut by the
    // resize and isn't found; the stored board then stays unwritten.
    const bool made = std::find(board.begin(), board.end(), run) != board.end();
    std::vector<engine::Row> rows;
    for (const BestRun& kept : board) rows.push_back(ToRow(kept));
    if (made) store_.SetRows(kBoard, std::move(rows));
    return made;
}
