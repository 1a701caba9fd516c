/*
 * Checks that money and goods reach the stored preferences together, in a single commit, when the
 * player buys something or collects a reward. Both parameterized tests open the screens through
 * their buttons, clear the recorded commits, make the one press that matters and then examine what
 * was committed. The first compares a table of purchases and rewards with the exact keys and
 * values they must write. The second pays out a rewarded video, leaves the screen at once and
 * checks that the coins were stored whole and paid once.
 */
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/screens/menus/DoubleTapPowerController.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/Mission.h"
#include "game/screens/menus/ShopSteps.h"
#include "game/screens/menus/StoreManagers.h"
#include "tests/game/content/ShopFixture.h"

namespace {

using engine::PreferenceValue;
using Stored = std::map<std::string, PreferenceValue>;

int LevelPrice(int level) { return content::Tables().store.levelPrices.at(static_cast<std::size_t>(level)); }
// Characters count from 1 here while the table counts from 0, so character 1 reads entry 0. A
// number outside the table throws.
int CharacterPrice(int character) { return content::Tables().store.characterPrices.at(static_cast<std::size_t>(character - 1)); }
float MagnetStep() { return content::Tables().store.extraSecondsPerLevel.at(0); }
float JetpackStep() { return content::Tables().store.extraSecondsPerLevel.at(1); }

int MissionReward(const engine::Engine& engine, int row) {
    const engine::Ref<MissionsPanel> panel = engine.FindObjectOfType<MissionsPanel>();
    // The panel must still be open when this is called. Otherwise the -1 makes the expected
    // balance wrong, 39 instead of 40 plus the reward, and the test fails.
    return panel ? panel->mission.at(static_cast<std::size_t>(row))->coinsOnCompletion : -1;
}

// A spend or a reward as the player makes it: what earlier sessions left, the presses that
// reach the button, the press itself and what it must store.
struct Flow {
    const char* name;
    // Written to the preferences after the scene has loaded but before the screens in the open
    // list are reached.
    Stored before;
    std::vector<std::string> open;
    std::string act;
    // Every key the payment and the goods change, with its new value; read once the press is
    // done, so it may ask the live screens for their prices.
    std::function<Stored(const engine::Engine&)> stores;
    // The Yes of a dear purchase's confirm, pressed after the act; it must add no commit.
    std::string confirm = {};
};

// GoogleTest builds the test's name from this, so names must be unique and made of letters, digits
// or underscores.
std::string NameOf(const testing::TestParamInfo<Flow>& info) { return info.param.name; }
// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes.
void PrintTo(const Flow& flow, std::ostream* out) { *out << flow.name; }

// Keeps the types apart as well as the values: the int 1 reads 1, the float 1 reads 1.000000 and
// the string reads '1'. An empty optional stands for a key the commit removes.
std::string Describe(const std::optional<PreferenceValue>& value) {
    if (!value) return "(removed)";
    return std::visit([](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            return "'" + v + "'";
        } else {
            return std::to_string(v);
        }
    }, *value);
}

class SpendAndReward : public ShopFixture, public testing::WithParamInterface<Flow> {};

// A kill can come between any two commits, so the payment and the goods must share one.
TEST_P(SpendAndReward, PaymentAndGoodsReachTheStoreAsOneCommit) {
    const Flow& flow = GetParam();
    prefs.SetInt("LastDay", kTestDay.DayOfYear());  // the daily word was set up today
    for (const auto& [key, value] : flow.before) {
        // The type held in the variant picks the setter, so an int in a table row is stored as an
        // int and a float as a float.
        std::visit([&, key = key](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) prefs.SetInt(key, v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) prefs.SetFloat(key, v);
            else prefs.SetString(key, v);
        }, value);
    }
    for (const std::string& button : flow.open) {
        ASSERT_TRUE(Press(button)) << button;
        RunSeconds(1.0);
    }
    // Drops what the setup and the opening presses stored. A purchase made on the way, like the
    // magnet in the second store flow, is therefore not counted.
    commits.clear();
    ASSERT_TRUE(Press(flow.act));
    if (!flow.confirm.empty()) {
        EXPECT_TRUE(commits.empty()) << "nothing is stored while it asks";
        ASSERT_TRUE(Press(flow.confirm));
    }
    RunSeconds(0.5);

    // Worked out after the press, while the screens are still there to be asked for their prices.
    const Stored expected = flow.stores(engine);
    PreferenceCommits touching;
    // Collects the commits that hold at least one expected key, each of them once. Commits of
    // unrelated keys are ignored.
    for (const engine::PreferenceWrites& commit : commits) {
        for (const auto& [key, value] : expected) {
            if (commit.changes.contains(key)) {
                touching.push_back(commit);
                break;
            }
        }
    }
    // Two would mean that payment and goods were split, and none that nothing was stored. The
    // check must stop the test, because the first element is read below.
    ASSERT_EQ(touching.size(), 1u) << "commits that hold a part of the flow";
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        const auto found = touching.front().changes.find(key);
        ASSERT_NE(found, touching.front().changes.end()) << "missing from the commit";
        EXPECT_EQ(Describe(found->second), Describe(value));
        EXPECT_EQ(Describe(prefs.entries().at(key)), Describe(value)) << "the store holds what was committed";
    }
}

const std::vector<Flow> kFlows{
    {"StoreUpgrade",
     {{"coins", 100000}},
     {"StoreButton"},
     "BuyMagnetButton",
     [](const engine::Engine&) {
         // The first level is paid for at price 0, and the price stored for the next purchase is
         // already that of level 1.
         return Stored{{"coins", 100000 - LevelPrice(0)}, {"magnetValue", StoreManagers::kLevelStep},
                       {"magnetpowerupclickCount", 1}, {"validBuyMagnetCoins", LevelPrice(1)}, {"MagnetTime", MagnetStep()}};
     }},
    {"SecondStoreUpgrade",
     {{"coins", 100000}},
     {"StoreButton", "BuyMagnetButton"},
     "BuyJetpackButton",
     [](const engine::Engine&) {
         // The magnet bought on the way cost the first-level price too, since each item has its
         // own level, so the balance is down by twice that price. The magnet's own keys are not
         // listed, as their commit was cleared.
         return Stored{{"coins", 100000 - 2 * LevelPrice(0)}, {"jetValue", StoreManagers::kLevelStep},
                       {"jetpowerupclickcount", 1}, {"validBuyFlyingJetCoins", LevelPrice(1)}, {"Flying", JetpackStep()}};
     }},
    {"CharacterPurchase",
     {{"coins", 3000}},
     {"CharactersButton", "NextButton"},
     "BuyCharacterButton",
     [](const engine::Engine&) {
         return Stored{{"coins", 3000 - CharacterPrice(1)}, {"Purchase", 1}, {"playerSelect", 1}};
     },
     "CharacterConfirmYesButton"},
    {"UnicornCharge",
     {{"coins", 1000}, {"unicornpurchase", 2}, {"firstTimeDoubleTapPower", 1}},
     {"UnicornButton"},
     "BuyUnicornButton",
     [](const engine::Engine&) {
         // One charge is added to the two already owned, which gives 3, and its price leaves the
         // balance in the same commit.
         return Stored{{"coins", 1000 - DoubleTapPowerController::kChargePrice}, {"unicornpurchase", 3}};
     }},
    {"MissionReward",
     {{"coins", 40}, {"Mission0", std::string("Unlocked")}},
     {"MissionsButton"},
     "CollectMission0",
     [](const engine::Engine& engine) {
         // The reward is read from the live missions panel, so this row follows whatever mission
         // the panel shows first.
         return Stored{{"coins", 40 + MissionReward(engine, 0)}, {"Mission0", std::string("Completed")}};
     }},
    {"DailyCoins",
     {{"coins", 40}, {"rewardDailyChallenge", kRewardWaiting}, {"getRewardDailyChallenge", 2}},
     {"DailyChallengeButton"},
     "RewardButton",
     [](const engine::Engine&) {
         DailyReward reward;
         // The 2 must match the value stored under getRewardDailyChallenge above, since both
         // choose the reward.
         DailyRewardOf(2, reward);
         return Stored{{"coins", 40 + reward.amount}, {"rewardDailyChallenge", kRewardCollected}};
     }},
    {"DailyCharges",
     {{"unicornpurchase", 1}, {"firstTimeDoubleTapPower", 1}, {"rewardDailyChallenge", kRewardWaiting},
      {"getRewardDailyChallenge", 3}},
     {"DailyChallengeButton"},
     "RewardButton",
     [](const engine::Engine&) {
         // This reward is paid in charges, so no coins are expected: the one charge owned grows by
         // the reward's amount.
         DailyReward reward;
         DailyRewardOf(3, reward);
         return Stored{{"unicornpurchase", 1 + reward.amount}, {"rewardDailyChallenge", kRewardCollected}};
     }},
};

// The fixture is built anew for each flow, so no purchase carries over into the next one.
INSTANTIATE_TEST_SUITE_P(Flows, SpendAndReward, testing::ValuesIn(kFlows), NameOf);

// A free-coins video on a screen: what opens its offer, the press that asks for the video,
// the reward, and what the player does the moment it arrived ("Escape" is the back key,
// anything else a button).
struct VideoReward {
    const char* name;
    std::vector<std::string> open;
    std::string watch;
    int reward;
    std::vector<std::string> leave;
};

std::string VideoNameOf(const testing::TestParamInfo<VideoReward>& info) { return info.param.name; }
void PrintTo(const VideoReward& flow, std::ostream* out) { *out << flow.name; }

class VideoRewardBanked : public ShopFixture, public testing::WithParamInterface<VideoReward> {
protected:
    // A failed assertion here returns from this helper only, so the test still goes on to check
    // the balance. The key goes down and up in separate frames, so the game has a frame in which
    // to see it pressed.
    void Do(const std::string& step) {
        if (step != "Escape") {
            ASSERT_TRUE(Press(step)) << step;
            return;
        }
        input->KeyDown(engine::Key::Escape);
        RunFrames(1);
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
    }
};

// The count-up after a video only shows the number rising: the coins are stored whole as the
// reward arrives, so no close, back key or screen change during it can lose a part.
TEST_P(VideoRewardBanked, TheWholeRewardIsStoredAtOnceAndLeavingRightAfterKeepsIt) {
    const VideoReward& flow = GetParam();
    constexpr int kBalance = 35;  // short of every character
    stats().SetCoinsCount(kBalance);
    for (const std::string& button : flow.open) {
        ASSERT_TRUE(Press(button)) << button;
        RunSeconds(1.0);
    }
    // Has to be set before the video is watched, because the fixture presses the button with this
    // name.
    watchButton = flow.watch;
    commits.clear();
    WatchTheVideo();
    // No frame runs between the reward and this line, so the coins must be stored within the
    // reward call itself and not by the count-up.
    EXPECT_EQ(prefs.GetInt("coins"), kBalance + flow.reward) << "stored as the reward arrives";
    const PreferenceCommits paid = CommitsWith(commits, "coins");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Describe(paid.front().changes.at("coins")), Describe(PreferenceValue(kBalance + flow.reward)));

    // Starts straight away, while the count-up may still be running.
    for (const std::string& step : flow.leave) Do(step);
    RunSeconds(3.0);
    EXPECT_EQ(prefs.GetInt("coins"), kBalance + flow.reward) << "kept whole after leaving";
    // The commits have not been cleared since the video, so a second payment during the three
    // seconds would make this 2.
    EXPECT_EQ(CommitsWith(commits, "coins").size(), 1u) << "and paid once";
}

// The main menu rows open nothing first, as the scene starts there, and they expect that screen's
// own reward amount. The character rows step on with NextButton to a character that the balance of
// 35 cannot buy.
const std::vector<VideoReward> kVideoRewards{
    {"MainMenuBackKey", {}, "FreeCoinsButton", MainMenuScreen::kFreeCoinsReward, {"Escape"}},
    {"MainMenuBackKeyThenStore", {}, "FreeCoinsButton", MainMenuScreen::kFreeCoinsReward, {"Escape", "StoreButton"}},
    {"StoreBackKey", {"StoreButton", "StoreFreeCoinsButton"}, "StoreWatchButton", kRewardCoins, {"Escape"}},
    {"StoreHome", {"StoreButton", "StoreFreeCoinsButton"}, "StoreWatchButton", kRewardCoins, {"StoreHomeButton"}},
    {"CharactersBackKey", {"CharactersButton", "NextButton", "CharacterEarnCoinsButton"}, "CharacterWatchButton", kRewardCoins,
     {"Escape"}},
    {"CharactersHome", {"CharactersButton", "NextButton", "CharacterEarnCoinsButton"}, "CharacterWatchButton", kRewardCoins,
     {"CharactersHomeButton"}},
};

INSTANTIATE_TEST_SUITE_P(Screens, VideoRewardBanked, testing::ValuesIn(kVideoRewards), VideoNameOf);

}  // namespace
