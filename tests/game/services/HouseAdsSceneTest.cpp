/*
 * Runs the game scene with house ads attached and checks how the ads pay rewards, become ready,
 * hold the game still and keep their strip of the screen. The fixture adds the interface and the
 * ads first and then loads the scene. Tests start a run when they need one and drive it by named
 * presses, screen taps or direct calls. Results are read back from the ads object and from the
 * static state in AdsManager, GameManager and Game. A second fixture repeats the setup with the
 * ads veiled.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ads/AdsSetup.h"
#include "content/ads/HouseAdPresenter.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/run/HudController.h"
#include "game/services/AdsManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

using engine::HouseAd;

bool UnderAds(const engine::Transform& transform) {
    for (engine::Ref<engine::Transform> up = transform.parent(); up; up = up->parent()) {
        if (up->gameObject().name() == "HouseAds") return true;
    }
    return false;
}

// The game scene as the program builds it, with the interface and the house ads
// (full fill, half-second loads, five-second videos).
class HouseAdsSceneTest : public EngineFixture {
protected:
    // The failure flag is read at teardown, so errors logged while the scene loads fail the test
    // too.
    explicit HouseAdsSceneTest(bool veiled = false) : ads(content::AddHouseAds(engine, engine::HouseAdSettings{}, veiled)) {
        failOnLoggedErrors = true;
        LoadGameScene();
    }

    // The main menu's play, then the countdown, so the run's HUD is live and playing.
    void StartPlaying() {
        content::StartRun();
        Game::gameState = Game::GameState::Start;
        // Up to 600 frames, ten seconds at 60 a second, let the countdown end without hanging the
        // test if it never does. The assert below leaves just this helper, so the calling test
        // still runs on.
        for (int frame = 0; frame < 600 && Game::gameState != Game::GameState::Playing; ++frame) RunFrames(1);
        ASSERT_EQ(Game::gameState, Game::GameState::Playing);
    }

    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    // A finger tap at the middle of a shown widget, as a player would make it.
    void TapOn(const std::string& name) {
        const engine::Ref<engine::GameObject> object = engine.Find(name);
        ASSERT_TRUE(object) << name;
        // Lays the screen out first, because the tap point comes from the widget's last laid out
        // rectangle. Press and release fall in separate frames.
        ui.Layout({static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())});
        const glm::vec2 middle = object->GetComponent<engine::RectTransform>()->rect().PointAt(glm::vec2(0.5f));
        input->MouseDown(middle);
        RunFrames(1);
        input->MouseUp(middle);
        RunFrames(1);
    }

    bool VideoShowing() const {
        return ads.fullScreen() && ads.fullScreen()->kind == HouseAd::Kind::RewardedVideo;
    }

    GamePlayGUI& gui() { return *GamePlayGUI::Instance(); }

    // Declared before ads, and members are built in that order, so the interface system is in the
    // engine before AddHouseAds runs.
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::HouseAdMediation& ads;
};

// The house ads as a replay has them.
class VeiledHouseAdsSceneTest : public HouseAdsSceneTest {
protected:
    VeiledHouseAdsSceneTest() : HouseAdsSceneTest(true) {}

    // A part that was never built and a part that is hidden both read as not shown.
    bool Shown(const std::string& name) const {
        const engine::Ref<engine::GameObject> object = engine.Find(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(HouseAdsSceneTest, RewardUserPaysTheHudForDoubleRewardAndNothingForModesWithoutAHandler) {
    StartPlaying();
    struct Case {
        int mode;
        int coins;
    };
    for (const Case c : {Case{GameManager::DOUBLEREWARD, 14}, Case{-1, 7}, Case{0, 7},
                         Case{GameManager::characterSelectionFreeCoins, 7}}) {
        SCOPED_TRACE(c.mode);
        // Cleared on each pass, or the flag set by the double reward would carry into the modes
        // that pay nothing.
        GameManager::is2xRewardEnabled = false;
        gui().coinsCollected = 7;
        GameManager::CURRMODE = c.mode;
        AdsManager::Instance()->RewardUser();
        EXPECT_EQ(gui().coinsCollected, c.coins);
        EXPECT_EQ(GameManager::is2xRewardEnabled, c.coins == 14);
    }
}

TEST_F(HouseAdsSceneTest, TheHudsDoubleCoinsOfferShowsAVideoThatPaysWhenClosedEarly) {
    StartPlaying();
    gui().coinsCollected = 6;
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(Press("RestartButton"));
    ASSERT_TRUE(Press("Double2xButton"));
    EXPECT_EQ(GameManager::CURRMODE, GameManager::DOUBLEREWARD);
    ASSERT_TRUE(VideoShowing());
    // One second of the five has run, so about four remain and the close comes well before the
    // end. The 6 coins must still become 12.
    RunSeconds(1.0);
    ASSERT_GT(ads.VideoSecondsLeft(), 3.0);
    ASSERT_TRUE(Press("AdCloseButton"));
    RunFrames(1);
    EXPECT_FALSE(ads.fullScreen());
    EXPECT_EQ(gui().coinsCollected, 12);
    ASSERT_EQ(AdsManager::shownAds().size(), 1u);
    EXPECT_EQ(AdsManager::shownAds()[0].state, eGameStates::INCENTIVE);
    EXPECT_TRUE(AdsManager::shownAds()[0].rewarded);
}

// The entry's ready mark and the SDK's own stock are separate. Showing the video clears the mark,
// the availability report sets it again even though its value is false, and the next request
// clears it once more without adding to the shown list.
TEST_F(HouseAdsSceneTest, AnAvailabilityChangeToFalseMarksTheVideoEntryReadyAndTheNextRequestShowsNothing) {
    RunSeconds(1.0);
    const engine::Ref<BaseAdNetwork> video = AdsManager::interstitialAds.at(0);
    ASSERT_EQ(video->configuration.adType, eAdsType::VIDEO);
    ASSERT_TRUE(video->configuration.AdReady());
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_FALSE(video->configuration.AdReady());
    RunFrames(1);  // the SDK reports no video left
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_TRUE(video->configuration.AdReady());
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    EXPECT_EQ(AdsManager::shownAds().size(), 1u);
    EXPECT_FALSE(video->configuration.AdReady());
}

TEST_F(HouseAdsSceneTest, OneLoadedInterstitialMarksBothInterstitialEntriesReady) {
    RunSeconds(1.0);
    int ready = 0;
    for (const auto& ad : AdsManager::interstitialAds) {
        if (ad->configuration.adType == eAdsType::INTERSTITIAL) ready += ad->configuration.AdReady() ? 1 : 0;
    }
    EXPECT_EQ(ready, 2);
}

TEST_F(HouseAdsSceneTest, WhileAFullScreenAdShowsTimeAndSoundStandStillAndOnlyTheAdTakesInput) {
    StartPlaying();
    // Runs with the game moving and again with it already stopped, so the close has to restore the
    // earlier scale, 1 or 0, and not simply set 1.
    for (const float before : {1.0f, 0.0f}) {
        SCOPED_TRACE(before);
        engine::Time::SetTimeScale(before);
        // In the second pass the scale is already 0 here, so loading has to go on without game
        // time.
        RunSeconds(1.0);  // the next video loads
        HudController::Instance()->onRewarded2xClciked();
        RunFrames(1);
        ASSERT_TRUE(VideoShowing());
        EXPECT_EQ(engine.time().timeScale, 0.0);
        EXPECT_TRUE(audio->paused());
        audio->SetPaused(false);  // the window gets its focus back: the ad still keeps it quiet
        EXPECT_TRUE(audio->paused());

        const int lane = PlayerScript::instance->currentLane;
        input->KeyDown(engine::Key::Left);
        RunFrames(1);
        input->KeyUp(engine::Key::Left);
        // Goes in by screen position, so it tests what lies on top of the button and not just
        // whether the button works.
        TapOn("PauseButton");
        EXPECT_EQ(PlayerScript::instance->currentLane, lane);
        EXPECT_FALSE(HudController::Instance()->pausePanel->activeSelf());
        // A time scale the game sets meanwhile waits for the close.
        engine::Time::SetTimeScale(before);
        EXPECT_EQ(engine.time().timeScale, 0.0);

        TapOn("AdCloseButton");
        EXPECT_FALSE(ads.fullScreen());
        EXPECT_EQ(engine.time().timeScale, before);
        EXPECT_FALSE(audio->paused());
        EXPECT_FALSE(input->gameInputBlocked());
    }
}

TEST_F(HouseAdsSceneTest, TheHudKeepsClearOfTheBannerAlongTheBottom) {
    StartPlaying();
    RunSeconds(1.0);
    ASSERT_TRUE(ads.bannerShowing());
    const float height = static_cast<float>(input->screenHeight());
    ui.Layout({static_cast<float>(input->screenWidth()), height});
    const float band = height * content::HouseAdPresenter::kBannerShare;
    const engine::Ref<engine::GameObject> banner = engine.Find("AdBanner");
    ASSERT_TRUE(banner);
    EXPECT_NEAR(banner->GetComponent<engine::RectTransform>()->rect().max.y, band, 1.0f);
    // Counted so that the test can't pass by finding no rectangles to check.
    int checked = 0;
    for (const auto& rect : engine.FindObjectsOfType<engine::RectTransform>()) {
        if (UnderAds(rect->transform())) continue;
        // Heights grow upward from the bottom edge, so a widget's lowest point must reach the
        // band's top, with half a pixel allowed for rounding.
        EXPECT_GE(rect->rect().min.y, band - 0.5f) << rect->gameObject().name();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// A replay's ads come and hold the game as the run's did, and the recorded close still
// closes them, but nothing of an ad shows: no promotion on the card, none on the banner.
TEST_F(VeiledHouseAdsSceneTest, AdsComeAndGoAsRecordedButShowNothingOfThemselves) {
    StartPlaying();
    RunSeconds(1.0);  // the banner and the next video load
    ASSERT_TRUE(ads.bannerShowing());
    EXPECT_TRUE(Shown("AdBanner")) << "it keeps its strip, which the screens keep clear of";
    EXPECT_FALSE(Shown("AdTag"));
    HudController::Instance()->onRewarded2xClciked();
    RunFrames(1);
    ASSERT_TRUE(VideoShowing());
    EXPECT_EQ(engine.time().timeScale, 0.0) << "held as the run was";
    for (const char* part : {"Title", "AdArt", "Words", "Progress"}) EXPECT_FALSE(Shown(part)) << part;
    EXPECT_TRUE(Shown("Veil"));
    // Found by name and tapped by position, so the close button has to stay laid out and take
    // input although the rest of the card is hidden.
    TapOn("AdCloseButton");
    EXPECT_FALSE(ads.fullScreen());
    EXPECT_FALSE(input->gameInputBlocked());
}

}  // namespace
