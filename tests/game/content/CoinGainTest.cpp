/*
 * Feeds coins to the run's counter and checks the label that shows the gain. The gain component is
 * never told of a coin: it notices the total changing from frame to frame, so each change is
 * followed by a frame before the label is read.
 */
#include "content/screens/CoinGain.h"

#include <string>

#include "game/gameplay/GamePlayGUI.h"
#include "game/screens/menus/SettingsScreen.h"
#include "tests/game/support/GameFixture.h"

namespace {

class CoinGainTest : public EngineFixture {
protected:
    // The members are built in the order declared, so the label exists before it is wired up here.
    // The frame then lets the component start from a total of nought.
    CoinGainTest() {
        gain.gui = gui;
        gain.label = label;
        RunFrames(1);
    }
    void Take(int coins) {
        gui.coinsCollected += coins;
        RunFrames(1);
    }

    GamePlayGUI& gui = engine.CreateObject("GamePlayGUI").AddComponent<GamePlayGUI>();
    engine::GameObject& holder = engine.CreateObject("CoinGain");
    engine::Text& label = holder.AddComponent<engine::Text>();
    content::CoinGain& gain = holder.AddComponent<content::CoinGain>();
};

TEST_F(CoinGainTest, CountsUpCoinsTakenCloseTogetherAndClearsOnceTheyStop) {
    struct Step {
        int take;
        double waitAfter;
        const char* shown;
    };
    // A gap of 0.3 seconds keeps the streak going, so 1, 1 and 5 reach "+7"; a full second ends
    // it. Taking 0 only lets time pass.
    const Step steps[] = {
        {1, 0.0, "+1"}, {1, 0.3, "+2"}, {5, 0.0, "+7"},  // a streak adds up
        {0, 1.0, ""},                                     // gone after the streak
        {2, 0.0, "+2"},                                   // a new streak starts from nought
    };
    for (const Step& step : steps) {
        Take(step.take);
        RunSeconds(step.waitAfter);
        EXPECT_EQ(label.text, step.shown) << "after taking " << step.take;
    }
}

TEST_F(CoinGainTest, ANewRunsCountersFromNoughtShowNothing) {
    Take(3);
    RunSeconds(1.0);
    // The total falls from 3 to 0, which must not appear as a loss. The next coin reads "+1", so
    // counting has resumed from the new total.
    gui.coinsCollected = 0;
    RunFrames(1);
    EXPECT_EQ(label.text, "");
    Take(1);
    EXPECT_EQ(label.text, "+1");
}

TEST_F(CoinGainTest, PopsOnACoinUnlessMotionIsReduced) {
    for (bool reduced : {false, true}) {
        prefs.SetInt(SettingsScreen::kReducedMotionKey, reduced ? 1 : 0);
        // Lets the previous round's streak and pop finish, so the scale measured next comes from
        // this coin alone.
        RunSeconds(1.0);
        Take(1);
        if (reduced) {
            EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.0f);
        } else {
            EXPECT_GT(holder.transform().localScale().x, 1.1f);
        }
    }
}

}  // namespace
