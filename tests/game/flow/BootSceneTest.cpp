/*
 * Runs the boot scene from the consent popup to the loaded game and watches the loading bar, the
 * tips, the ads and the analytics on the way. The fixture registers its services and ads first,
 * then Boot loads the scene and keeps pointers to its two main scripts. Those pointers are good
 * only while the boot scene is loaded. Consent is read from the preferences, so a test that skips
 * the popup must set it before calling Boot.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/WebFetch.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/AutoLoadNextScene.h"
#include "game/flow/loading_tips_manager.h"
#include "game/services/AdsManager.h"
#include "game/services/Links.h"
#include "tests/game/support/GameFixture.h"

namespace {

// Records what the manager asks of it.
class RecordingAd : public BaseAdNetwork {
public:
    // Both ads write into one list, which is what makes their order comparable. It must be set
    // before the first show or hide, as both go through the pointer unchecked.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void ShowAd() override { calls->push_back("show " + name); }
    void HideAd() override { calls->push_back("hide " + name); }
    // Must match the network that AddAds marks as ready below.
    eAdsNetwork GetAdNetworkInfo() const override { return eAdsNetwork::IRONSOURCE; }
};

// The real boot scene, with a stand-in for the game scene it loads, an ad manager with a
// banner and a main-menu interstitial, and the analytics recorded.
class BootSceneTest : public EngineFixture {
protected:
    BootSceneTest() {
        GameLinks::current.privacyPolicy = "https://lanedash.test/privacy";
        engine.Provide<engine::LinkOpener>(opener);
        engine.Provide<engine::AnalyticsService>(analytics);
        engine.AddSystem<engine::WebFetch>(std::make_unique<engine::NullWebFetch>());
        engine.RegisterScene("Boot", content::BuildBootScene);
        // The object gives the full-start test something to find once the game scene is in.
        engine.RegisterScene("Game", [](engine::Engine& e) { e.CreateObject("GameSceneStandIn"); });
        AddAds();
    }

    void AddAds() {
        engine::GameObject& holder = engine.CreateObject("AdsManager");
        auto& banner = holder.AddComponent<RecordingAd>();
        banner.calls = &adCalls;
        banner.name = "banner";
        auto& interstitial = holder.AddComponent<RecordingAd>();
        interstitial.calls = &adCalls;
        interstitial.name = "interstitial";
        // Only the interstitial is tied to a game state; the banner keeps its default
        // configuration.
        interstitial.configuration.showThisAdAt = eGameStates::MAINMENU;
        interstitial.configuration.adType = eAdsType::INTERSTITIAL;
        auto& manager = holder.AddComponent<AdsManager>();
        manager.androidBannerAds = {banner};
        manager.androidInterstitialAds = {interstitial};
        // The manager gets a frame with its lists filled before the interstitial is marked as
        // ready.
        RunFrames(1);
        AdsManager::SetInterstitialAdReady(eGameStates::MAINMENU, eAdsNetwork::IRONSOURCE);
    }

    void Boot() {
        engine.LoadSceneNow("Boot");
        boot = engine.FindObjectOfType<AutoLoadNextScene>().get();
        tips = engine.FindObjectOfType<loading_tips_manager>().get();
    }
    // The result is that of the press itself; the frame after it lets the scene react before the
    // caller looks.
    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }
    float bar() const { return boot->loaderSlider->value(); }
    bool inGame() const { return engine.activeSceneName() == "Game"; }
    int Count(const std::vector<std::string>& list, const std::string& what) const {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }

    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::RecordingLinkOpener opener;
    engine::AnalyticsRecorder analytics{nullptr};
    std::vector<std::string> adCalls;
    AutoLoadNextScene* boot = nullptr;
    loading_tips_manager* tips = nullptr;
};

TEST_F(BootSceneTest, AFirstStartAsksOnlyThePopupAndTheBarMovesOnceItIsConfirmed) {
    Boot();
    RunSeconds(2);
    EXPECT_TRUE(boot->GDPR_PopUp->activeSelf());
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_FALSE(Press("ConfirmButton"));  // hidden until accepted
    ASSERT_TRUE(Press("PrivacyButton"));
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://lanedash.test/privacy"});
    ASSERT_TRUE(Press("AcceptButton"));
    EXPECT_FALSE(boot->AcceptButton->activeSelf());
    EXPECT_TRUE(boot->AfterAccept->activeSelf());
    // Accepting only swaps the buttons. The bar has to stay at zero through this second, until the
    // confirm press.
    RunSeconds(1);
    EXPECT_EQ(bar(), 0.0f);
    ASSERT_TRUE(Press("ConfirmButton"));
    EXPECT_EQ(prefs.GetInt("GDRPEnable"), 1);
    EXPECT_FALSE(boot->GDPR_PopUp->activeSelf());

    // One question: the tracking consent waits in the side menu's privacy popup.
    RunSeconds(1);
    // Half the bar takes about five seconds, so one second gives about ten percent and the limit
    // of 5 leaves room.
    EXPECT_GT(bar(), 5.0f);
    EXPECT_FALSE(Press("ConsentAcceptButton"));
    EXPECT_FALSE(prefs.HasKey("ConsentValue"));
}

TEST_F(BootSceneTest, AConfirmedStartFillsTheBarOnceThenAsksForTheMainMenuAdAndLoadsTheGame) {
    prefs.SetInt("GDRPEnable", 1);
    prefs.SetInt("ConsentValue", 2);
    Boot();
    std::vector<std::string> labels;
    int framesToHalf = 0;
    std::size_t adsAtHalf = 0;
    // A full bar needs about 600 frames at 60 a second. The limit of 1000 turns a stuck bar into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 1000 && !inGame(); ++frame) {
        RunFrames(1);
        // The scene can change inside the frame just run, and the label read below belongs to the
        // boot scene, so the loop must leave first.
        if (inGame()) break;
        if (frame == 0) {
            EXPECT_FALSE(boot->GDPR_PopUp->activeSelf());
        }
        const std::string label = boot->ProgressText->text;
        // Each percent stays for about six frames, so repeats are dropped. A label that came back
        // later would be added again and push the count past 100.
        if (label != "0 %" && (labels.empty() || labels.back() != label)) labels.push_back(label);
        // Catches only the first frame in which the event is there. The frame index starts at
        // zero, so frame 299 means that 300 frames, or 5.0 seconds, have passed.
        if (framesToHalf == 0 && Count(analytics.names(), "Loading") == 1) {
            framesToHalf = frame + 1;
            adsAtHalf = adCalls.size();
        }
    }
    ASSERT_TRUE(inGame());
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "1 %");
    EXPECT_EQ(labels.back(), "100 %");
    EXPECT_EQ(labels.size(), 100u);  // every whole percent once, in order
    EXPECT_EQ(Count(analytics.names(), "Loading"), 1);
    EXPECT_NEAR(framesToHalf / 60.0, 5.0, 0.2);
    // The banner refreshed once at half way; the main-menu interstitial came at the end.
    EXPECT_EQ(adCalls, (std::vector<std::string>{"hide banner", "hide banner", "show banner", "show interstitial"}));
    // Two hides and one show had happened by then, so the interstitial is the only call of the
    // second half.
    EXPECT_EQ(adsAtHalf, 3u);
    RunFrames(1);
    EXPECT_TRUE(engine.Find("GameSceneStandIn"));
}

TEST_F(BootSceneTest, TheFirstTwoTipsAlternateEveryOnePointTwoSeconds) {
    prefs.SetInt("GDRPEnable", 1);
    Boot();
    // A third text shows that the cycle stays with the first two, whatever the length of the list.
    tips->texts.push_back("a third tip that never shows");
    std::vector<std::pair<int, std::string>> shown;  // frame, tip
    // Five seconds are 300 frames and a tip lasts 72, so changes fall near frames 72, 144, 216 and
    // 288. A fifth would come at 360, hence the four expected below.
    for (int frame = 1; frame <= 60 * 5; ++frame) {
        RunFrames(1);
        const std::string text = tips->main_text->text;
        // The text is empty until the first tip, and that wait must not count as a tip.
        if (!text.empty() && (shown.empty() || shown.back().second != text)) shown.emplace_back(frame, text);
    }
    ASSERT_EQ(shown.size(), 4u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(shown[i].first, 72 * static_cast<int>(i + 1), 1);  // 1.2 s apart
        EXPECT_EQ(shown[i].second, tips->texts[i % 2]);
    }
}

}  // namespace
