/*
 * Checks the stored form of the daily challenge and alphabet settings: which keys are written,
 * what a fresh or damaged store reads as, and how many commits a write takes. Setters on the
 * component and raw writes to prefs meet in the same store, so a test can write on one side and
 * read on the other. The fixture's commits and log record what reached the store and what was
 * reported. The last test covers the static pointer to the one live manager.
 */
#include "game/progress/DataManager.h"

#include <set>
#include <string>
#include <vector>

#include "game/progress/BoolPrefs.h"
#include "tests/game/support/GameFixture.h"

namespace {

class DataManagerTest : public EngineFixture {
protected:
    // AddComponent returns a reference to the component owned by the game object, so the fixture
    // has nothing to delete.
    DataManager& data = engine.CreateObject("Data").AddComponent<DataManager>();
};

TEST_F(DataManagerTest, FreshStoreReadsTheChallengeDefaults) {
    EXPECT_EQ(DataManager::data.get(), &data);
    EXPECT_EQ(data.GetTodaysChallengedIndex(), -1);
    EXPECT_EQ(data.LastDayPlay(), 0);
    EXPECT_FALSE(data.isChallengeComplete());
    EXPECT_TRUE(data.IsAlphabetPick().empty());
    EXPECT_EQ(data.MusicIsOn(), 1);
    EXPECT_EQ(data.currentAlphabetIndex(), 0);
}

TEST_F(DataManagerTest, BoolArrayUsesTheStoredKeyFormat) {
    data.SetIsAlphabetPick({true, false, true});
    // The length has its own key, and each entry has a key ending in its index. Saved games depend
    // on these exact strings, so changing a prefix would orphan their values.
    EXPECT_EQ(prefs.GetInt("Quillbox:Bool:L:IsAlphabetPick"), 3);
    EXPECT_EQ(prefs.GetInt("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick0"), 1);
    EXPECT_EQ(prefs.GetInt("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick1"), 0);
    EXPECT_EQ(prefs.GetInt("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick2"), 1);
    EXPECT_EQ(data.IsAlphabetPick(), (std::vector<bool>{true, false, true}));

    // A shorter array hides the old entries behind its length but leaves them stored.
    data.SetIsAlphabetPick({false});
    EXPECT_EQ(data.IsAlphabetPick(), (std::vector<bool>{false}));
    EXPECT_TRUE(prefs.HasKey("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick2"));
}

TEST_F(DataManagerTest, ABoolArrayReachesTheStoreWholeInOneCommit) {
    // Forgets commits made while the fixture was set up, so the count covers the one call below.
    commits.clear();
    data.SetIsAlphabetPick({true, false, true});
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(KeysOf(commits.front()),
              (std::set<std::string>{"Quillbox:Bool:L:IsAlphabetPick", "Tallyhold:bool:Quillbox:Bool:IsAlphabetPick0",
                                     "Tallyhold:bool:Quillbox:Bool:IsAlphabetPick1",
                                     "Tallyhold:bool:Quillbox:Bool:IsAlphabetPick2"}));
}

TEST_F(DataManagerTest, ADamagedArrayLengthReadsAsAtMostTheLongestArrayWithOneLogLine) {
    // Too large a length is cut to kMaxArrayLength and logged. A negative one reads as an empty
    // array without a log line, and 7 is taken as it is even though most of its entries were not
    // stored.
    const struct {
        int length;
        std::size_t read;
        bool logged;
    } cases[] = {{10'000'000, BoolPrefs::kMaxArrayLength, true},
                 {2'147'483'647, BoolPrefs::kMaxArrayLength, true},
                 {-5, 0, false},
                 {7, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        prefs.SetInt("Quillbox:Bool:L:IsAlphabetPick", c.length);
        // A stored entry inside the cut range must still be read, so cutting the length does not
        // throw the contents away.
        prefs.SetInt("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick1", 1);
        // The log grows over the cases, so only the difference is compared.
        const std::size_t lines = log.lines().size();
        const std::vector<bool> picks = data.IsAlphabetPick();
        EXPECT_EQ(picks.size(), c.read);
        // The length of -5 gives an empty vector, where index 1 would be out of range.
        if (c.read > 1) {
            EXPECT_TRUE(picks[1]);
        }
        EXPECT_EQ(log.lines().size(), lines + (c.logged ? 1u : 0u));
    }
}

TEST_F(DataManagerTest, BooleanEntryReadsOnlyOneAsTrue) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {5, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt("Tallyhold:bool:isChallengeCompletePrefs", c.stored);
        EXPECT_EQ(data.isChallengeComplete(), c.expected);
    }
    data.SetisChallengeComplete(true);
    EXPECT_EQ(prefs.GetInt("Tallyhold:bool:isChallengeCompletePrefs"), 1);
    // A missing key gives the caller's fallback; the rule that only 1 is true applies to stored
    // values.
    EXPECT_TRUE(BoolPrefs::GetBool("absent", true));
}

TEST_F(DataManagerTest, FirstTimePlayKeepsTheFirstValue) {
    data.SetFirstTimePlay(4);
    data.SetFirstTimePlay(9);
    EXPECT_EQ(data.FirstTimePlay(), 4);
}

TEST_F(DataManagerTest, SecondManagerRemovesItself) {
    engine::GameObject& second = engine.CreateObject("Data2");
    second.AddComponent<DataManager>();
    // The second manager needs a frame to go; after it the lookup by name finds nothing and the
    // static pointer still names the first.
    RunFrames(1);
    EXPECT_EQ(DataManager::data.get(), &data);
    EXPECT_EQ(engine.Find("Data2"), nullptr);
}

}  // namespace
