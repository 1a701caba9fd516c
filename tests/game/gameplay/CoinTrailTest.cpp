/*
 * Checks the trail of coins laid ahead of the runner during a jetpack flight: its spacing, length,
 * lanes and clear-up. Starting the flight lays the first coin at once and each later frame adds
 * one, so tests turn frame counts directly into list sizes. Ending the flight schedules a delayed
 * clear-up of the shared coin list, which a second flight can run into.
 */
#include "game/track/UpperCoinsScript.h"

#include <cstddef>
#include <set>

#include "game/gameplay/PlayerPowerManager.h"
#include "tests/game/gameplay/PowersFixture.h"

namespace {

class CoinTrailTest : public PowersFixture {
protected:
    // The runner stands still, so it takes none of the coins.
    CoinTrailTest() { manager().unicorn = true; }
    UpperCoinsScript& trail() { return *UpperCoinsScript::instance; }
    // A reference to the live list, so it grows and empties as frames run. Copy it to keep hold of
    // coins beyond the clear-up.
    const std::vector<engine::Ref<engine::GameObject>>& coins() { return trail().UpperCoinList; }
    glm::vec3 coinAt(std::size_t i) { return coins().at(i)->transform().position(); }
};

TEST_F(CoinTrailTest, LaysOneCoinAFrameFromAHundredAheadAtFlightHeight) {
    const glm::vec3 start = position();
    powers().EnableJetPack();
    EXPECT_EQ(coins().size(), 1u);  // the first at once
    RunFrames(9);
    EXPECT_EQ(coins().size(), 10u);
    RunSeconds(4.0);

    // Four seconds are about 240 frames, enough for the trail to finish, so this is its full
    // length and not a snapshot. 217 coins over 7 s make 31 for each second of flight.
    ASSERT_EQ(coins().size(), 217u);  // 7 s of flight
    EXPECT_EQ(manager().numberOfUpperCoins, 217);
    // The first coin lies one gap beyond the hundred, not at it.
    EXPECT_FLOAT_EQ(coinAt(0).z, start.z + 100.0f + manager().gapBetweenCoins);
    for (std::size_t i = 0; i < coins().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(coinAt(i).y, manager().jetPackHeight);
        EXPECT_TRUE(coins()[i]->activeSelf());
        if (i > 0) {
            EXPECT_NEAR(coinAt(i).z - coinAt(i - 1).z, manager().gapBetweenCoins, 1e-3f);
        }
    }
}

TEST_F(CoinTrailTest, ItsLengthFollowsTheJetpackTimeBought) {
    // Stored before the new trail is made and the flight begins, so that both see it. At 31 coins
    // a second, 10.5 s give 325.5, cut to 325.
    prefs.SetFloat("Flying", 3.5f);  // 10.5 s of flight
    NewTrail();
    powers().EnableJetPack();
    RunSeconds(6.0);
    EXPECT_EQ(coins().size(), 325u);
}

TEST_F(CoinTrailTest, SwitchesBetweenTheMiddleAndARandomSideLaneEveryTenthCoin) {
    runner().currentLane = 0;
    powers().EnableJetPack();
    RunSeconds(4.0);

    const auto& lanes = manager().lanePositions;
    std::set<float> sides;
    for (std::size_t i = 0; i < coins().size(); ++i) {
        SCOPED_TRACE(i);
        const std::size_t count = i + 1;
        // The lane changes on the coin whose count is a multiple of ten, so the opening stretch
        // has nine coins. Index 9 is coin 10 and starts stretch 1 in the middle, and index 19 is
        // coin 20 and starts stretch 2 at a side.
        const std::size_t stretch = count / 10;  // 0: coins 1 to 9, 1: coins 10 to 19, ...
        const float x = coinAt(i).x;
        if (stretch == 0) {
            EXPECT_FLOAT_EQ(x, lanes[0]);
        } else if (stretch % 2 == 1) {
            EXPECT_FLOAT_EQ(x, lanes[1]);
        } else {
            EXPECT_TRUE(x == lanes[0] || x == lanes[2]) << x;
            EXPECT_FLOAT_EQ(x, coinAt(stretch * 10 - 1).x);  // one side for the whole stretch
            sides.insert(x);
        }
    }
    // The 217 coins reach stretch 21, so the side stretches are 2, 4 and so on up to 20. The
    // opening stretch is left out of the set because its lane is fixed.
    EXPECT_EQ(sides.size(), 2u);  // over ten stretches both sides come up
}

TEST_F(CoinTrailTest, AnEarlyEndStopsTheTrailAndClearsItHalfASecondLater) {
    powers().EnableJetPack();
    RunFrames(99);
    ASSERT_EQ(coins().size(), 100u);
    // A copy, because the trail's own list is emptied and the coins could not be checked through
    // it afterwards.
    const std::vector<engine::Ref<engine::GameObject>> laid = coins();

    powers().DisableJetPack();
    RunSeconds(0.45);
    EXPECT_EQ(coins().size(), 100u);
    for (const auto& coin : laid) EXPECT_TRUE(coin && coin->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(coins().empty());
    // Either outcome counts as cleared: the coin is destroyed, or it is no longer active in the
    // scene.
    for (const auto& coin : laid) EXPECT_FALSE(coin && coin->activeInHierarchy());
}

TEST_F(CoinTrailTest, ASecondFlightBeforeTheClearUpLosesTheCoinsLaidSoFar) {
    powers().EnableJetPack();
    RunFrames(49);
    powers().DisableJetPack();
    RunSeconds(0.2);
    powers().EnableJetPack();
    RunSeconds(0.2);
    const std::size_t before = coins().size();
    ASSERT_GT(before, 50u);
    // This reaches 0.55 s after the first flight ended, past the clear-up at 0.5 s. The list is
    // emptied whole, including coins of the second flight, and has had about 0.05 s to refill,
    // hence fewer than ten.
    RunSeconds(0.15);  // the first flight's clear-up
    const std::size_t after = coins().size();
    EXPECT_LT(after, 10u);
    RunFrames(5);
    EXPECT_EQ(coins().size(), after + 5);  // the second trail goes on
}

}  // namespace
