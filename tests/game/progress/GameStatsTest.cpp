/*
 * Runs the player's saved counters, upgrade bars and sound setting through tables of properties,
 * so one loop checks the same rule on many getters and setters. A getter that finds its key
 * missing writes a default and returns it, so a read can change the store; several tests delete or
 * set a key first for that reason. Stored values are checked through prefs and corrected ones
 * through the getter, since a getter may return something other than what is stored. Adding coins
 * and deriving the double score count have their own tables.
 */
#include "game/progress/GameStats.h"

#include <functional>
#include <string>
#include <variant>

#include "tests/game/support/GameFixture.h"

namespace {

class GameStatsTest : public EngineFixture {
protected:
    GameStats& stats = engine.CreateObject("Stats").AddComponent<GameStats>();
};

// Joins a store key to its getter and setter. std::function wraps the member function pointers, so
// the stats object is passed as the first argument.
struct IntProperty {
    const char* key;
    std::function<int(const GameStats&)> get;
    std::function<void(GameStats&, int)> set;
};

// Pastes Set in front of the name, so CoinsCount pairs with SetCoinsCount. A property whose setter
// is named otherwise does not compile here.
#define INT_PROPERTY(key, name) IntProperty{key, &GameStats::name, &GameStats::Set##name}

const IntProperty kIntProperties[] = {
    INT_PROPERTY("coins", CoinsCount),
    INT_PROPERTY("highScore", HighScore),
    INT_PROPERTY("playerSelect", PlayerSelect),
    INT_PROPERTY("unicornpurchase", UnicornPurchase),
    INT_PROPERTY("validBuyMagnetCoins", VALIDBuyMagnetCoins),
    INT_PROPERTY("validBuyFlyingJetCoins", VALIDBuyFlyingJetCoins),
    INT_PROPERTY("validBuyDoubleCoinsDis", VALIDBuyDoubleCoinsDis),
    INT_PROPERTY("validBuyDoubleScoreDis", VALIDBuyDoubleScoreDis),
    INT_PROPERTY("magnetpowerupclickCount", MagnetPowerUpClickCount),
    INT_PROPERTY("doublecoinpowerupclickcount", DoubleCoinPowerUpClickCount),
    INT_PROPERTY("doublescorepowerupclickcount", DoubleScorePowerUpClickCount),
    INT_PROPERTY("jetpowerupclickcount", JetPowerUpClickCount),
    INT_PROPERTY("firstTimeDoubleTapPower", FirstTimeDoubleTapPower),
    INT_PROPERTY("firsttimeDoubleTapIconShow", FirstTimeDoubleTapIconShow),
    INT_PROPERTY("rewardDailyChallenge", RewardDailyChallenge),
    INT_PROPERTY("getRewardDailyChallenge", GetRewardDailyChallenge),
};

struct FloatProperty {
    const char* key;
    std::function<float(const GameStats&)> get;
    std::function<void(GameStats&, float)> set;
};

#define FLOAT_PROPERTY(key, name) FloatProperty{key, &GameStats::name, &GameStats::Set##name}

const FloatProperty kFloatProperties[] = {
    FLOAT_PROPERTY("magnetValue", Magnet_Value),
    FLOAT_PROPERTY("jetValue", JetFlying_Value),
    FLOAT_PROPERTY("doubleCoinValue", DoubleCoins_Value),
    FLOAT_PROPERTY("doubleScoreValue", DoubleScore_Value),
};

TEST_F(GameStatsTest, FirstReadStoresTheDefaultUnderTheExactKey) {
    for (const auto& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        // With the key gone, the HasKey check below can be met only by the read itself.
        prefs.DeleteKey(p.key);
        EXPECT_EQ(p.get(stats), 0);
        ASSERT_TRUE(prefs.HasKey(p.key));
        EXPECT_TRUE(std::holds_alternative<int>(prefs.entries().at(p.key)));
    }
    // The upgrade bars store an int 0, which reads as the float 0.
    for (const auto& p : kFloatProperties) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(p.get(stats), 0.0f);
        ASSERT_TRUE(prefs.HasKey(p.key));
        // The type of the entry matters as well as its value: the first read of a bar leaves an
        // int, while its setter later stores a float.
        EXPECT_TRUE(std::holds_alternative<int>(prefs.entries().at(p.key)));
    }
    EXPECT_EQ(stats.IsSoundOn(), "True");
    EXPECT_EQ(prefs.GetString("issoundon"), "True");
}

TEST_F(GameStatsTest, WritesGoStraightToTheStore) {
    int value = 10;
    for (const auto& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        // The increment comes first, so coins gets 11, highScore 12 and playerSelect 13.
        p.set(stats, ++value);
        // The store keeps the number as written, even for playerSelect; it is the getter that
        // turns an unknown character into 0.
        EXPECT_EQ(prefs.GetInt(p.key), value);
        // There is no character 12: the selection reads as the free one.
        EXPECT_EQ(p.get(stats), std::string(p.key) == "playerSelect" ? 0 : value);
    }
    for (const auto& p : kFloatProperties) {
        SCOPED_TRACE(p.key);
        p.set(stats, 0.25f);
        EXPECT_FLOAT_EQ(prefs.GetFloat(p.key), 0.25f);
        EXPECT_FLOAT_EQ(p.get(stats), 0.25f);
    }
    stats.SetIsSoundOn("False");
    EXPECT_EQ(stats.IsSoundOn(), "False");
}

TEST_F(GameStatsTest, DoubleScoreCountsItsOwnPurchasesFromTheLevelsItsBarShows) {
    stats.SetDoubleScorePowerUpClickCount(3);
    EXPECT_EQ(stats.DoubleCoinPowerUpClickCount(), 0) << "double coins took double score's count";
    // Six levels fill the bar, so a level is about 0.167: 0.501 is three of them and 1.0 all six.
    // Bars outside 0 to 1 are held to the ends, including 1e30, whose product with six would not
    // fit an int.
    const struct {
        float bar;  // the stored double-score bar of a store from before its own count
        int count;
    } cases[] = {{0.0f, 0}, {0.167f, 1}, {0.501f, 3}, {1.0f, 6}, {7.0f, 6}, {-0.5f, 0}, {1e30f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        // A stored count would win over the bar, and the read in the previous case stored one.
        prefs.DeleteKey("doublescorepowerupclickcount");
        // A count of 5 matches none of the expected results, so a double score count taken from
        // double coins would show.
        prefs.SetInt("doublecoinpowerupclickcount", 5);
        stats.SetDoubleScore_Value(c.bar);
        EXPECT_EQ(stats.DoubleScorePowerUpClickCount(), c.count);
        EXPECT_EQ(stats.DoubleCoinPowerUpClickCount(), 5);
    }
}

TEST_F(GameStatsTest, ANegativeStoredCountReadsAsZero) {
    const IntProperty counts[] = {
        INT_PROPERTY("coins", CoinsCount),
        INT_PROPERTY("highScore", HighScore),
        INT_PROPERTY("unicornpurchase", UnicornPurchase),
        INT_PROPERTY("magnetpowerupclickCount", MagnetPowerUpClickCount),
        INT_PROPERTY("doublecoinpowerupclickcount", DoubleCoinPowerUpClickCount),
        INT_PROPERTY("jetpowerupclickcount", JetPowerUpClickCount),
    };
    for (const auto& p : counts) {
        SCOPED_TRACE(p.key);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int,
        // even with a minus in front.
        for (const int stored : {-1, -2147483647 - 1}) {
            prefs.SetInt(p.key, stored);
            EXPECT_EQ(p.get(stats), 0);
        }
        // The correction applies to negative values alone; the largest int comes back unchanged.
        prefs.SetInt(p.key, 2147483647);
        EXPECT_EQ(p.get(stats), 2147483647);
    }
}

TEST_F(GameStatsTest, AddedCoinsStopAtTheLargestBalanceAndSpentCoinsAtZero) {
    // 2147483600 plus 1000 would overflow and stops at 2147483647. Spending 200 of 150 leaves 0,
    // not -50. A stored -40 counts as 0 before the addition, so adding 10 gives 10, not -30.
    const struct {
        int stored;
        int added;
        int balance;
    } cases[] = {{100, 36, 136}, {2147483647, 36, 2147483647}, {2147483600, 1000, 2147483647},
                 {500, -200, 300}, {150, -200, 0}, {-40, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt("coins", c.stored);
        stats.AddCoins(c.added);
        EXPECT_EQ(prefs.GetInt("coins"), c.balance);
    }
}

// The default is for a missing key only; otherwise a read would wipe a saved balance.
TEST_F(GameStatsTest, AnExistingValueIsNotReplacedByTheDefault) {
    prefs.SetInt("coins", 250);
    prefs.SetString("issoundon", "False");
    EXPECT_EQ(stats.CoinsCount(), 250);
    EXPECT_EQ(stats.IsSoundOn(), "False");
}

}  // namespace
