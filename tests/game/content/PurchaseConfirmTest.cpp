/*
 * Buys two dear things through the real screens of the Game scene, declining by button and by the
 * back key before accepting. A decline must leave the balance as it was and commit nothing;
 * acceptance must cost coins, raise the stored count by one and do both in a single commit. The
 * fixture's commits list is shared by all steps, so it is cleared before each attempt.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/screens/menus/StoreManagers.h"
#include "tests/game/content/ShopFixture.h"
#include "tests/game/support/Readable.h"

namespace {

// A purchase dearer than 2,000 coins: the presses that bring its button, the button, the
// confirm's name prefix, and the key its purchase stores.
struct DearPurchase {
    const char* name;
    std::vector<std::string> open;
    std::string buy;
    std::string confirm;
    std::string bought;
};

class PurchaseConfirmTest : public ShopFixture {
protected:
    // Press and release each get a frame of their own, so the engine sees the key held and then
    // let go.
    void BackKey() {
        input->KeyDown(engine::Key::Escape);
        RunFrames(1);
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
    }
};

TEST_F(PurchaseConfirmTest, ADearPurchaseAsksOnceNoOrTheBackKeyKeepTheCoinsAndYesPaysInOneCommit) {
    const std::vector<DearPurchase> cases{
        {"fifth magnet level", {"StoreButton"}, "BuyMagnetButton", "Store", "magnetpowerupclickCount"},
        {"character", {"CharactersButton", "NextButton"}, "BuyCharacterButton", "Character", "Purchase"},
    };
    prefs.SetInt("GDRPEnable", 1);
    constexpr int kBalance = 9000;
    for (const DearPurchase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow("Game");
        RunFrames(1);
        stats().SetCoinsCount(kBalance);
        stats().SetMagnetPowerUpClickCount(4);  // the next magnet level costs 2,800
        // Count and value describe the same level and are set together, four steps for four
        // purchases.
        stats().SetMagnet_Value(4 * StoreManagers::kLevelStep);
        for (const std::string& button : c.open) ASSERT_TRUE(Press(button)) << button;
        // Read after the setup above, which for the magnet writes the very count that is compared
        // at the end.
        const int before = engine::PlayerPrefs::GetInt(c.bought);
        const std::string popup = c.confirm + "Confirm";
        // Both ways out run in one loop against the same balance, so the second also shows that
        // the popup can be opened again after a refusal.
        for (const std::string& decline : {c.confirm + "ConfirmNoButton", std::string("Escape")}) {
            SCOPED_TRACE(decline);
            commits.clear();
            ASSERT_TRUE(Press(c.buy));
            ASSERT_TRUE(Visible(popup)) << "asks first";
            RunSeconds(0.5);  // opened
            ExpectReadable(ui, *Widget(popup));
            if (decline == "Escape") {
                BackKey();
            } else {
                ASSERT_TRUE(Press(decline));
            }
            EXPECT_FALSE(Visible(popup));
            EXPECT_TRUE(commits.empty()) << "nothing stored";
            EXPECT_EQ(stats().CoinsCount(), kBalance);
        }
        commits.clear();
        ASSERT_TRUE(Press(c.buy));
        ASSERT_TRUE(Press(c.confirm + "ConfirmYesButton"));
        EXPECT_FALSE(Visible(popup)) << "asked once";
        EXPECT_LT(stats().CoinsCount(), kBalance);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.bought), before + 1);
        EXPECT_EQ(commits.size(), 1u) << "paid and given in one commit";
    }
}

}  // namespace
