/*
 * Starts the game headless the way a player would, from the consent popup through the loading bar
 * to the main menu, and checks what the report says at the moment the run ends. Start runs the
 * process once and hands back its parsed report, and Has looks up a name in one of the report's
 * lists. The starts within a test share one data folder, so the answers stored by one decide what
 * the next one shows, and their order matters.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

namespace fs = std::filesystem;

// Starts without --play, as a player starts the game, on one data folder kept across runs.
class Boot : public e2e::LanedashProcess {
protected:
    nlohmann::json Start(const std::string& seconds, const std::string& input = "") {
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--report",
                                      (dir / "report.json").string(), "--seconds", seconds};
        if (!input.empty()) args.insert(args.end(), {"--input", Write("input.txt", input).string()});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns the report.
        EXPECT_EQ(Run(args), 0) << errors;
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    static bool Has(const nlohmann::json& list, const std::string& what) {
        return std::find(list.begin(), list.end(), what) != list.end();
    }
};

TEST_F(Boot, AFirstStartAsksOnceThenLoadsTheGameAndTheNextStartGoesStraightToTheBar) {
    const auto waiting = Start("3");
    EXPECT_EQ(waiting["scene"], "Boot");
    EXPECT_EQ(waiting["boot"]["popup"], true);
    EXPECT_EQ(waiting["boot"]["progress"], 0.0);
    EXPECT_EQ(waiting["buttons"], nlohmann::json({"AcceptButton", "PrivacyButton"}));  // confirm waits for accept

    // The first start ended with no answer given, so the popup is up again here. Confirm has to
    // come after accept, and the ad is closed once the bar has filled.
    const auto loaded = Start("16", "0.5 press PrivacyButton\n1.0 press AcceptButton\n1.5 press ConfirmButton\n"
                                      "14.6 press AdCloseButton\n");
    EXPECT_EQ(loaded["scene"], "Game");
    EXPECT_EQ(loaded["screen"], "MainMenu");
    EXPECT_EQ(loaded["boot"], nullptr);
    // The full bar asks for the main menu's interstitial, closed as a person closes it.
    ASSERT_EQ(loaded["ads"].size(), 1u) << loaded["ads"];
    EXPECT_EQ(loaded["ads"][0]["state"], "MAINMENU");
    EXPECT_EQ(loaded["ads"][0]["type"], "Interstitial Ad");
    EXPECT_EQ(loaded["links"], nlohmann::json({"https://lanedash.example.org/privacy"}));
    // ConsentValue is 0 before any answer as well, so GDRPEnable turning 1 is what shows that the
    // popup was answered.
    EXPECT_EQ(loaded["consent"], nlohmann::json({{"ConsentValue", 0}, {"GDRPEnable", 1}})) << "no second question";
    EXPECT_EQ(std::count(loaded["analytics"].begin(), loaded["analytics"].end(), "Loading"), 1);
    EXPECT_TRUE(Has(loaded["buttons"], "PlayButton")) << loaded["buttons"];
    EXPECT_TRUE(loaded["errors"].empty()) << loaded["errors"];

    const auto again = Start("2");
    EXPECT_EQ(again["boot"]["popup"], false);
    // The bar gains about 10 a second, so 2 s give 20. The 0.5 of tolerance is worth 0.05 s, or
    // three frames at 60 a second.
    EXPECT_NEAR(again["boot"]["progress"].get<double>(), 20.0, 0.5);
    EXPECT_FALSE(again["boot"]["tip"].get<std::string>().empty());
    EXPECT_EQ(again["buttons"], nlohmann::json::array());
}

TEST_F(Boot, TheTrackingConsentIsAnsweredFromTheSideMenuAndAskedAgainThereOnly) {
    const auto declined = Start("19", "0.5 press AcceptButton\n1.0 press ConfirmButton\n14.6 press AdCloseButton\n"
                                      "15.5 press MenuButton\n16 press ConsentButton\n16.5 press TrackingChoicesButton\n"
                                      "17.5 press ConsentDeclineButton\n");
    EXPECT_EQ(declined["consent"], nlohmann::json({{"ConsentValue", 1}, {"GDRPEnable", 1}}));
    EXPECT_TRUE(declined["errors"].empty()) << declined["errors"];

    const auto again = Start("2");
    EXPECT_EQ(again["boot"]["popup"], false);
    EXPECT_GT(again["boot"]["progress"].get<double>(), 0.0) << "a declined answer does not hold up the bar";
    EXPECT_EQ(again["buttons"], nlohmann::json::array());
}

TEST_F(Boot, APressReachesOnlyButtonsAFingerCouldPress) {
    // Confirm is greyed out until accept, and the bar shows progress only.
    const auto report = Start("2", "0.5 press OkButton\n0.9 press LoadingBar\n");
    EXPECT_EQ(report["boot"]["popup"], true);
    EXPECT_EQ(report["consent"], nlohmann::json({{"ConsentValue", 0}, {"GDRPEnable", 0}}));
    for (const char* button : {"OkButton", "LoadingBar"}) {
        // The refused press goes to the error stream while the run itself still ends with 0, as
        // Start expects.
        EXPECT_NE(errors.find(std::string("no button '") + button + "' that a finger could press"), std::string::npos)
            << errors;
    }
}

}  // namespace
