/*
 * Takes three ways to a video button through one cycle: a video is ready, is used up, then another
 * loads. Each case reloads the game scene, presses its way to the button and compares the shared
 * count of shown videos before and after each press. Readiness is switched between frames on
 * purpose, because the button's look catches up only when a frame runs.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/content/ShopFixture.h"
#include "tests/game/support/FingerChecks.h"

namespace {

// A button that asks for a video, and the presses that bring it on screen.
struct VideoButtonCase {
    const char* name;
    std::vector<std::string> open;
    std::string watch;
};

class VideoButtons : public ShopFixture {};

TEST_F(VideoButtons, WithoutAVideoTheyAreGreyedATapSaysSoAndALoadedVideoTurnsThemOn) {
    const std::vector<VideoButtonCase> cases{
        {"main menu", {}, "FreeCoinsButton"},
        {"store", {"StoreButton", "StoreFreeCoinsButton"}, "StoreWatchButton"},
        {"characters", {"CharactersButton", "NextButton", "CharacterEarnCoinsButton"}, "CharacterWatchButton"},
    };
    prefs.SetInt("GDRPEnable", 1);  // consent given before: no consent popup over the menu
    for (const VideoButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.LoadSceneNow("Game");
        RecordingVideo::MarkReady();
        RunFrames(1);
        stats().SetCoinsCount(0);
        for (const std::string& button : c.open) {
            ASSERT_TRUE(Press(button)) << button;
            RunSeconds(1.0);
        }
        // The spot is taken while the button is still on. Once it is greyed, the finger has to
        // land there by position, not by name.
        const std::optional<glm::vec2> at = ui.FingerPoint(c.watch);
        ASSERT_TRUE(at) << "on screen with a video ready";

        // The count runs on from case to case, so later checks compare with this value and not
        // with zero.
        const int shown = video->shown;
        video->configuration.AdReady(false);  // the video was used up; no other has loaded
        // No frame has run since the video went, so the button still takes the press and the press
        // itself must find out.
        ASSERT_TRUE(ui.PressByName(c.watch)) << "pressed in the frame the video went";
        RunFrames(1);
        EXPECT_TRUE(VideoNoticeShown(engine)) << "a press without a video tells why";
        EXPECT_EQ(video->shown, shown) << "and asks for none";
        RunSeconds(2.5);
        EXPECT_FALSE(VideoNoticeShown(engine)) << "only for a moment";

        EXPECT_FALSE(FingerCanPress(ui, c.watch)) << "greyed";
        FingerTap(engine, *input, *at);
        EXPECT_TRUE(VideoNoticeShown(engine)) << "a tap on the greyed button tells why";
        EXPECT_EQ(video->shown, shown);
        // Lets the second notice run out, or the last check of this case would see it.
        RunSeconds(2.5);

        RecordingVideo::MarkReady();
        RunFrames(1);
        EXPECT_TRUE(FingerCanPress(ui, c.watch)) << "on again by itself";
        ASSERT_TRUE(Press(c.watch));
        EXPECT_EQ(video->shown, shown + 1);
        EXPECT_FALSE(VideoNoticeShown(engine));
        // A static value outlives the scene reload, so it is put back by hand for the next case.
        GameManager::CURRMODE = -1;
    }
}

}  // namespace
