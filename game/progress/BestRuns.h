#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PreferencesStore.h"

// One finished run worth keeping: what the board shows, and the record that plays it again
// (empty when the run was not recorded).
struct BestRun {
    int score = 0;
    int coins = 0;
    float distance = 0.0f;  // units run
    float seconds = 0.0f;   // of play, pauses left out
    int character = 0;
    std::string date;  // local time the run started, "2026-12-23T13:20:45"
    std::vector<std::uint8_t> record;

    bool operator==(const BestRun&) const = default;
};

// The ten best runs by score and the last run played, each a row of a table of its own in
// the store ("best_runs", "last_run"). Call Keep inside the transaction of the game over, so
// the rows reach the file with the best score or not at all.
class BestRuns {
public:
    static constexpr std::size_t kKept = 10;
    static constexpr int kCharacters = 4;
    // The store opens with these.
    static std::vector<engine::RowTable> Tables();

    explicit BestRuns(engine::PreferencesStore& store) : store_(store) {}

    // Best first. A row that does not read is left out; stored numbers are held in range.
    std::vector<BestRun> Board() const;
    std::optional<BestRun> Last() const;
    // Keeps the run as the last and on the board when it makes the top ten. A later game over
    // of the same run (after a revive) gives what its `earlier` one kept: it takes that
    // place. True when the run is on the board.
    bool Keep(const BestRun& run, const std::optional<BestRun>& earlier = std::nullopt);

private:
    engine::PreferencesStore& store_;
};
