/*
 * Plays the store through its named buttons, then compares the words and bars on the power-up
 * cards with the coins and levels in the player's stats and the bought seconds in PlayerPrefs. The
 * tests start with Open, which fills the purse and enters the store, buy with Press or BuyLevel,
 * and mostly hand the result to ExpectCard. Prices come from the data tables, so purses are built
 * as sums of Price(level) and the expected balances follow the tables when they change.
 */
#include "content/screens/StoreScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/screens/menus/StoreManagers.h"
#include "tests/game/content/ShopFixture.h"
#include "tests/game/support/Readable.h"

namespace {

using PowerUp = StoreManagers::PowerUp;

struct Row {
    PowerUp powerUp;
    const char* name;  // of its card and buy button
    const char* key;   // of its bought seconds
    // Seconds one level adds under key: three Jetpack levels store 6.0 under Flying.
    float step;
};

// The order matters to the tests that pick a row by place: front() is Magnet, at(2) DoubleCoins
// and at(3) DoubleScore.
const std::vector<Row> kRows{{PowerUp::Magnet, "Magnet", "MagnetTime", 1.0f},
                             {PowerUp::Jetpack, "Jetpack", "Flying", 2.0f},
                             {PowerUp::DoubleCoins, "DoubleCoins", "DoubleCoins", 2.0f},
                             {PowerUp::DoubleScore, "DoubleScore", "DoubleScore", 2.0f}};

class StoreScreenTest : public ShopFixture {
protected:
    StoreScreenTest() { watchButton = "StoreWatchButton"; }

    // The purse is filled before the press, so the store opens on that balance. A test that opens
    // twice leaves the store first. A failed ASSERT here ends this helper, not the test that
    // called it.
    void Open(int coins) {
        stats().SetCoinsCount(coins);
        ASSERT_TRUE(Press("StoreButton"));
        ASSERT_TRUE(store());
    }

    engine::Ref<StoreManagers> store() const { return engine.FindObjectOfType<StoreManagers>(); }
    int Price(int level) const { return content::Tables().store.levelPrices.at(static_cast<std::size_t>(level)); }
    std::string Buy(const Row& row) const { return std::string("Buy") + row.name + "Button"; }

    float Fill(const Row& row) const {
        return FindNamed(*Widget(std::string(row.name) + "Card"), "LevelFill")->GetComponent<engine::Image>()->fillAmount();
    }

    std::string EarnMore(const Row& row) const { return std::string(row.name) + "EarnCoinsButton"; }

    // Buys one level, saying yes when a dear one asks first.
    void BuyLevel(const Row& row) {
        // Read before the press, because the purchase raises the level and NextPriceOf would then
        // give the following price. A price equal to kAskAbove does not ask.
        const bool asks = StoreManagers::NextPriceOf(stats(), row.powerUp) > PurchaseConfirm::kAskAbove;
        ASSERT_TRUE(Press(Buy(row)));
        if (asks) {
            ASSERT_TRUE(Press("StoreConfirmYesButton"));
        }
    }

    // What the card shows: the bar's levels, its price (or the coins missing, greyed, with
    // the offer of coins beside it) and the next level's seconds.
    void ExpectCard(const Row& row, int levels, int price) {
        SCOPED_TRACE(row.name);
        // Each level fills 0.167 of the bar: three levels give 0.501, and six give 1.002, which is
        // capped at 1.
        EXPECT_NEAR(Fill(row), std::min(1.0f, 0.167f * static_cast<float>(levels)), 1e-4f);
        EXPECT_EQ(StoreManagers::LevelOf(stats(), row.powerUp), levels);
        // Zero or less means the purse suffices: a balance equal to the price gives 0, so the
        // button shows the price and takes a finger, while one coin less gives 1 and the words
        // "Need 1" over "more".
        const int missing = price - stats().CoinsCount();
        EXPECT_EQ(Words(Buy(row)), missing > 0 ? "Need " + std::to_string(missing) + "\nmore" : std::to_string(price));
        EXPECT_EQ(ui.FingerPoint(Buy(row)).has_value(), missing <= 0) << "greyed when short";
        EXPECT_EQ(Visible(EarnMore(row)), missing > 0) << "the way to get coins beside it";
        EXPECT_EQ(StoreManagers::NextPriceOf(stats(), row.powerUp), price);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(row.key), row.step * static_cast<float>(levels));
    }
};

TEST_F(StoreScreenTest, ANewPlayerSeesEmptyBarsTheFirstPriceAndTheBaseDurations) {
    Open(0);
    for (const Row& row : kRows) {
        ExpectCard(row, 0, Price(0));
        EXPECT_EQ(PlayerPowerManager::PowerDuration(row.key), static_cast<float>(GameManager::Instance()->powerDuration));
    }
    EXPECT_EQ(Words("StoreCoinsText"), "0");
    EXPECT_FALSE(Visible("StoreNotEnoughCoins"));
    ExpectReadable(ui, store()->gameObject());  // the coins missing and the offers beside them
}

TEST_F(StoreScreenTest, AnExactBalanceBuysALevelAndOneCoinShortGreysItWithTheCoinMissing) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Double score comes after a double-coins level, which must not count for its price.
        const int bought = 0;
        Open(Price(bought) - 1);
        EXPECT_FALSE(Press(Buy(row))) << "greyed";
        EXPECT_EQ(stats().CoinsCount(), Price(bought) - 1);
        ExpectCard(row, 0, Price(bought));
        EXPECT_EQ(Words(Buy(row)), "Need 1\nmore");
        ASSERT_TRUE(Press(EarnMore(row)));
        EXPECT_TRUE(Visible("StoreVideoOffer")) << "the button beside it offers coins for a video";
        ASSERT_TRUE(Press("StoreCloseButton"));
        // Leaves the store so that the next Open finds the StoreButton again.
        ASSERT_TRUE(Press("BackButton"));

        Open(Price(bought));
        ExpectCard(row, 0, Price(bought));
        ASSERT_TRUE(Press(Buy(row)));
        EXPECT_EQ(stats().CoinsCount(), 0);
        EXPECT_FALSE(Visible("StoreNotEnoughCoins"));
        EXPECT_TRUE(Visible("StoreUpgraded"));
        ExpectCard(row, 1, Price(bought + 1));
        EXPECT_EQ(Words("StoreCoinsText"), "0");
        ASSERT_TRUE(Press("BackButton"));
    }
}

TEST_F(StoreScreenTest, SixLevelsFillTheBarAndLaterTapsDoNothingWithoutTheNotice) {
    // The purse is the exact sum of the level prices, so it ends at 0 when each level was charged
    // its own price once.
    int total = 0;
    for (int level = 0; level < StoreManagers::kLevels; ++level) total += Price(level);
    Open(total);
    const Row& magnet = kRows.front();
    for (int level = 0; level < StoreManagers::kLevels; ++level) BuyLevel(magnet);
    EXPECT_EQ(stats().CoinsCount(), 0);
    EXPECT_EQ(Fill(magnet), 1.0f);
    EXPECT_NEAR(stats().Magnet_Value(), 1.002f, 1e-4f);
    EXPECT_EQ(FindNamed(*Widget("MagnetCard"), "NextSeconds")->GetComponent<engine::Text>()->text, "\u2714 Full");
    EXPECT_FALSE(Press(Buy(magnet))) << "a full bar greys its button out";
    store()->BuyMagnet();  // as a tap that got through would
    RunFrames(1);
    // The purse is empty too, so a hidden notice shows that a full bar is told apart from missing
    // coins.
    EXPECT_FALSE(Visible("StoreNotEnoughCoins"));
    EXPECT_NEAR(stats().Magnet_Value(), 1.002f, 1e-4f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MagnetTime"), 6.0f);
    EXPECT_EQ(stats().MagnetPowerUpClickCount(), 6);
    EXPECT_EQ(stats().CoinsCount(), 0);
}

TEST_F(StoreScreenTest, DoubleCoinsAndDoubleScoreEachPriceByTheirOwnLevel) {
    // Enough for two double-coins levels and one first double-score level. After the first two,
    // Price(0) is left, so the score button shows a price and the last purchase empties the purse.
    Open(Price(0) + Price(1) + Price(0));
    const Row& doubleCoins = kRows.at(2);
    const Row& doubleScore = kRows.at(3);
    ASSERT_TRUE(Press(Buy(doubleCoins)));
    ASSERT_TRUE(Press(Buy(doubleCoins)));
    ExpectCard(doubleCoins, 2, Price(2));
    EXPECT_EQ(Fill(doubleScore), 0.0f);
    EXPECT_EQ(Words(Buy(doubleScore)), std::to_string(Price(0))) << "double score priced by double coins' level";
    ASSERT_TRUE(Press(Buy(doubleScore)));
    EXPECT_EQ(stats().CoinsCount(), 0);
    EXPECT_EQ(stats().DoubleCoinPowerUpClickCount(), 2);
    EXPECT_EQ(stats().DoubleScorePowerUpClickCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("DoubleScore"), 2.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("DoubleCoins"), 4.0f);
}

TEST_F(StoreScreenTest, ThreeMagnetLevelsMakeTheNextMagnetLastThreeSecondsLonger) {
    Open(Price(0) + Price(1) + Price(2));
    // Pressed without answering a question, so these three prices must not exceed kAskAbove.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("BuyMagnetButton"));
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MagnetTime"), 3.0f);
    ASSERT_TRUE(Press("StoreHomeButton"));  // the scene loads again
    RunFrames(1);
    ASSERT_TRUE(Press("StoreButton"));
    // The scene has been loaded anew since the purchases, so the three levels must come from what
    // was stored.
    ExpectCard(kRows.front(), 3, Price(3));
    ASSERT_TRUE(Press("BackButton"));

    PlayerPowerManager& powers = *PlayerPowerManager::instance;
    // The base plus three levels of one second. The two checks lie 0.1 seconds either side of the
    // end: with a base of 10 they would fall at 12.9 and 13.1.
    const double lasts = GameManager::Instance()->powerDuration + 3.0;
    powers.EnableMagnet();
    RunSeconds(lasts - 0.1);
    EXPECT_TRUE(powers.isMagnetEnabled);
    RunSeconds(0.2);
    EXPECT_FALSE(powers.isMagnetEnabled);
}

TEST_F(StoreScreenTest, AWatchedVideoPaysExactlyTwoHundredAtOnceCountsThemUpAndClosesTheOffer) {
    Open(35);
    ASSERT_TRUE(Press("StoreFreeCoinsButton"));
    ASSERT_TRUE(Visible("StoreVideoOffer"));
    WatchTheVideo();
    EXPECT_EQ(GameManager::CURRMODE, -1);
    EXPECT_EQ(stats().CoinsCount(), 235) << "stored whole as the reward arrives";
    // The balance is already 235 here, but the label is still climbing: 200 coins in tens take 20
    // steps, so after 0.2 seconds it must lie strictly between 35 and 235.
    RunSeconds(0.2);
    const int shown = std::stoi(Words("StoreCoinsText"));
    EXPECT_GT(shown, 35);
    EXPECT_LT(shown, 235) << "the label counts up 10 at a time";
    RunSeconds(1.0);
    EXPECT_EQ(stats().CoinsCount(), 235);
    EXPECT_EQ(Words("StoreCoinsText"), "235");
    EXPECT_FALSE(Visible("StoreVideoOffer"));
    AdsManager::Instance()->RewardUser();  // the mode was spent: a second close pays nothing
    RunSeconds(1.0);
    EXPECT_EQ(stats().CoinsCount(), 235);
}

TEST_F(StoreScreenTest, TheCharactersButtonOpensTheCarouselAndBackReturnsToTheStore) {
    Open(0);
    ASSERT_TRUE(Press("StoreCharactersButton"));
    EXPECT_EQ(GameManager::Instance()->currentState, ScreenState::CharacterSelection);
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(GameManager::Instance()->currentState, ScreenState::STORE);
}

}  // namespace
