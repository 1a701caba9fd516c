/*
 * Checks how finished runs are kept through an in-memory use of the preferences store, with no
 * engine running. A run goes in through Keep, which answers whether it has a place on the board;
 * Board gives back the ranked list and Last the most recent run, whatever its rank. Both read from
 * the same store, so the tests can also plant raw rows under the board's key, or wrap Keep in a
 * transaction and look at what survives.
 */
#include "game/progress/BestRuns.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PreferencesStore.h"

namespace {

// Derives the run from its score, so 900 gives 90 and 902.0, and runs of different scores compare
// unequal. Callers pass a date where two runs of equal score must be told apart.
BestRun Played(int score, const std::string& date = "2027-01-02T10:00:00") {
    return {score, score / 10, static_cast<float>(score) + 2.0f, 30.0f, 1, date, {1, 2, 3}};
}

std::vector<int> Scores(const std::vector<BestRun>& runs) {
    std::vector<int> scores;
    for (const BestRun& run : runs) scores.push_back(run.score);
    return scores;
}

class BestRunsTest : public ::testing::Test {
protected:
    // Must stay declared before runs, which is constructed from it; members are built in
    // declaration order.
    engine::PreferencesStore store;
    BestRuns runs{store};
};

TEST_F(BestRunsTest, KeepsTheTenBestByScoreAndAlwaysTheLast) {
    // The first ten fill the board. After that 50 is below the lowest entry, 100; 1000 pushes that
    // 100 out; then 120 is below 150, and the second 150 only ties.
    const struct {
        int score;
        bool made;
    } played[] = {{500, true}, {100, true}, {900, true}, {300, true}, {700, true}, {200, true}, {800, true},
                  {400, true}, {600, true}, {150, true}, {50, false}, {1000, true}, {120, false}, {150, false}};
    int minute = 0;
    for (const auto& p : played) {
        const BestRun run = Played(p.score, "2027-01-02T10:" + std::to_string(10 + minute++) + ":00");
        EXPECT_EQ(runs.Keep(run), p.made) << p.score;
        ASSERT_TRUE(runs.Last());
        // Holds for the refused runs too: Last changes even when Keep returns false.
        EXPECT_EQ(*runs.Last(), run);
    }
    // Of two runs of 150 the earlier keeps its place; the later does not make the ten.
    EXPECT_EQ(Scores(runs.Board()), (std::vector<int>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}));
    EXPECT_EQ(runs.Board().back().date, "2027-01-02T10:19:00");
}

TEST_F(BestRunsTest, ALaterGameOverOfTheSameRunTakesItsPlace) {
    runs.Keep(Played(400, "2027-01-02T09:00:00"));
    const BestRun first = Played(300);
    runs.Keep(first);
    const BestRun revived = Played(650);
    // The second argument names the earlier game over of the same run, so 650 replaces the 300
    // instead of joining it as a third entry.
    EXPECT_TRUE(runs.Keep(revived, first));
    EXPECT_EQ(Scores(runs.Board()), (std::vector<int>{650, 400}));
    // A lower score of the same run leaves its better game over in place.
    EXPECT_TRUE(runs.Keep(Played(10), revived));
    // Keep returned true although 10 itself is not listed, because the run still has its 650 on
    // the board.
    EXPECT_EQ(Scores(runs.Board()), (std::vector<int>{650, 400}));
}

TEST_F(BestRunsTest, StoredRowsAreNotTrusted) {
    using Row = engine::Row;
    const Row good{std::int64_t{50}, std::int64_t{5}, 52.0, 10.0, std::int64_t{2}, std::string("2027-01-02T10:00:00"),
                   std::vector<std::uint8_t>{9}};
    Row wild = good;
    wild[0] = std::int64_t{-7};                                 // negative score
    wild[2] = std::numeric_limits<double>::quiet_NaN();         // distance
    wild[3] = 1e12;                                             // seconds
    wild[4] = std::int64_t{99};                                 // character
    wild[5] = std::string("2027-01-02T10:00:00 and a long tail");
    Row wrongKind = good;
    wrongKind[1] = std::string("five");
    // The last two rows are dropped, one for a string in an integer cell and one for having a
    // single cell. The wild row has the right shape, so its values are pulled into range instead,
    // and its score of 0 sorts it behind the 50.
    store.SetRows("best_runs", {wild, good, wrongKind, Row{std::int64_t{1}}});

    const std::vector<BestRun> board = runs.Board();
    ASSERT_EQ(board.size(), 2u) << "rows of the wrong shape are left out";
    EXPECT_EQ(board[0].score, 50);
    const BestRun& held = board[1];
    EXPECT_EQ(held.score, 0);
    EXPECT_EQ(held.distance, 0.0f);
    EXPECT_EQ(held.seconds, 86400.0f);
    EXPECT_EQ(held.character, BestRuns::kCharacters - 1);
    EXPECT_EQ(held.date, "2027-01-02T10:00:00");
    // Planting board rows does not produce a last run; that is kept apart from the board.
    EXPECT_FALSE(runs.Last());
}

TEST_F(BestRunsTest, TheBoardAndTheBestScoreShareOneCommit) {
    {
        // The writes are committed when this object leaves the inner block, so the braces matter.
        const engine::PreferencesStore::Transaction gameOver(store);
        store.SetInt("highScore", 900);
        runs.Keep(Played(900));
    }
    EXPECT_THROW(
        {
            const engine::PreferencesStore::Transaction broken(store);
            store.SetInt("highScore", 2000);
            runs.Keep(Played(2000));
            throw std::runtime_error("crash half way");
        },
        std::runtime_error);
    // The exception destroys the transaction during unwinding, and the score, the board and the
    // last run all go back to 900 together.
    EXPECT_EQ(store.GetInt("highScore"), 900);
    EXPECT_EQ(Scores(runs.Board()), std::vector<int>{900});
    EXPECT_EQ(runs.Last()->score, 900);
}

}  // namespace
