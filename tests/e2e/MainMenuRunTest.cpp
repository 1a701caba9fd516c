/*
 * Plays timed scripts of button presses through a headless game and checks the JSON report it
 * leaves behind. A script becomes an input file in the test's folder, the run's options set the
 * stored values it starts from, and the report holds what the menu shows once the run's seconds
 * are up. A script's last step therefore has to fall before the run's end. Two of the tests share
 * one helper that switches adverts off; the two about videos build their own argument lists, since
 * they need adverts that fill.
 */
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

// Each test has a folder of its own, but runs within a test that name the same data folder build
// on what the earlier one stored.
class MainMenuRun : public e2e::LanedashProcess {
protected:
    // Runs a script for 13.2 s without adverts and returns the parsed report. It uses EXPECT
    // because ASSERT needs a function that returns nothing, so a failed run still goes on to the
    // parse, which throws when there is no report to read.
    nlohmann::json Menu(const std::string& script, const std::vector<std::string>& stored) {
        const auto input = Write("menu.txt", script);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--report",
                                         (dir / "report.json").string(), "--seconds", "13.2", "--input", input.string(),
                                         "--ads", "fill=0", "--set-int", "GDRPEnable=1", "--set-int", "ConsentValue=2"};
        args.insert(args.end(), stored.begin(), stored.end());
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
};

TEST_F(MainMenuRun, TheReportTellsWhatTheMenuShowsAndWhereEachMissionStands) {
    const nlohmann::json report =
        // The loading bar gives way to the main menu at about 10.1 s; the missions panel
        // closes a second after its close button.
        Menu("10.5 press MissionsButton\n10.8 press CollectMission1\n11.0 press MissionsCloseButton\n"
             "12.2 press MenuButton\n12.6 press SoundButton\n",
             {"--set-int", "coins=70", "--set-int", "highScore=900", "--set-string", "issoundon=False", "--set-string",
              "Mission1=Unlocked", "--set-string", "Mission4=Completed"});
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    const nlohmann::json& menu = report["mainmenu"];
    // The coins shown are compared with the coins stored, so a menu that lags behind the balance
    // fails here even when the reward itself was paid.
    EXPECT_EQ(menu["coins"], report["prefs"]["coins"]);
    EXPECT_GT(menu["coins"].get<int>(), 70) << "mission 1's reward";
    EXPECT_EQ(menu["best"], 900);
    EXPECT_EQ(menu["charges"], 4) << "the first start's gift";
    EXPECT_EQ(menu["sound"], "on") << "the first press turns the stored silence off";
    EXPECT_EQ(report["prefs"]["issoundon"], "True");
    const nlohmann::json& missions = report["missions"];
    ASSERT_EQ(missions.size(), 10u);
    // Mission 1 goes from Unlocked to Completed through the collect press, while mission 4 was
    // stored as Completed and must stay so. Mission 8 was given no stored state.
    EXPECT_EQ(missions["Mission1"], "Completed");
    EXPECT_EQ(missions["Mission4"], "Completed");
    EXPECT_EQ(missions["Mission8"], "locked");
}

// What each price button tells: in the store 1,200 coins pay every first level; the second
// character costs more than that, so its button says how many coins are missing.
TEST_F(MainMenuRun, ThePriceButtonsTellWhetherTheBalancePaysAndWhatIsMissing) {
    const nlohmann::json store = Menu("10.5 press StoreButton\n", {"--set-int", "coins=1200"});
    // The count has to be settled first, because the loop below would pass on an empty list.
    ASSERT_EQ(store["price_buttons"].size(), 4u) << store["price_buttons"];
    for (const auto& [name, button] : store["price_buttons"].items()) {
        EXPECT_TRUE(button["affordable"].get<bool>()) << name;
        EXPECT_EQ(button["missing"], 0) << name;
    }
    // This second run uses the same data folder as the first, so the balance is set to 1,200 again
    // and does not depend on what the store visit left.
    const nlohmann::json characters =
        Menu("10.5 press CharactersButton\n11.5 press NextButton\n", {"--set-int", "coins=1200"});
    const nlohmann::json& buy = characters["price_buttons"]["BuyCharacterButton"];
    ASSERT_TRUE(buy.is_object()) << characters["price_buttons"];
    EXPECT_FALSE(buy["affordable"].get<bool>());
    // The price is read from the report, so the check holds when prices change: a price of 1,500
    // would have to give 300 missing.
    EXPECT_EQ(buy["missing"].get<int>(), buy["price"].get<int>() - 1200);
}

// The run ends a tenth of a second after the back key, while the burst still counts: the
// coins were stored whole as the video paid, and the key took the popup, not the exit prompt.
TEST_F(MainMenuRun, AFreeCoinsVideoIsStoredAsItPaysAndTheBackKeyCollectsItsPopup) {
    const auto input = Write("menu.txt",
                             "13 press AdCloseButton   # the menu's interstitial\n14 press FreeCoinsButton\n"
                             "16 press AdCloseButton   # the video, played through\n16.1 key Escape\n");
    const std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--report",
                                           (dir / "report.json").string(), "--seconds", "16.2", "--input",
                                           input.string(), "--ads", "fill=1,delay=0.5,video=1", "--set-int",
                                           "GDRPEnable=1", "--set-int", "ConsentValue=2", "--set-int", "coins=55"};
    ASSERT_EQ(Run(args), 0) << errors;
    std::ifstream in(dir / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_TRUE(report["errors"].empty()) << report["errors"];
    // The adverts are listed in the order they were shown, the interstitial at 0 and the video at
    // 1, so the size must be known before index 1 is read.
    ASSERT_EQ(report["ads"].size(), 2u);
    EXPECT_EQ(report["ads"][1]["rewarded"], true);
    EXPECT_EQ(report["prefs"]["coins"], 55 + 210);
    EXPECT_EQ(report["screen"], "MainMenu");
}

// The free-coins button is pressable only while a video is ready, and the report says so.
TEST_F(MainMenuRun, TheFreeCoinsButtonIsListedAsPressableOnlyWithAVideoReady) {
    // Without fill there is no interstitial to close, so the first script is empty. In the second
    // the interstitial is closed at 13 s, which leaves half a second before the report at 13.5.
    const struct {
        const char* ads;
        const char* script;
        bool listed;
    } cases[] = {{"fill=0", "", false}, {"fill=1,delay=0.5", "13 press AdCloseButton   # the menu's interstitial\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads);
        const auto input = Write("menu.txt", c.script);
        // The data folder is named after the advert options, so the second case does not start
        // from what the first one stored.
        const std::vector<std::string> args = {"--headless", "--data-dir", (dir / c.ads).string(), "--report",
                                               (dir / "report.json").string(), "--seconds", "13.5", "--input",
                                               input.string(), "--ads", c.ads, "--set-int", "GDRPEnable=1",
                                               "--set-int", "ConsentValue=2"};
        ASSERT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        const nlohmann::json report = nlohmann::json::parse(in);
        const auto& buttons = report["buttons"];
        // Finding the play button shows that the main menu is up and its buttons are listed;
        // without that, a missing free-coins button would prove nothing.
        ASSERT_TRUE(std::find(buttons.begin(), buttons.end(), "PlayButton") != buttons.end()) << buttons;
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "FreeCoinsButton") != buttons.end(), c.listed) << buttons;
    }
}

}  // namespace
