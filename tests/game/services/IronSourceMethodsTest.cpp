/*
 * Checks the ad adapter from both ends: calls go in through the component, and results are read
 * from the mediation behind it or from the log. The mediation has to be provided to the engine,
 * and the adapter given its type and key, before InitNetwork is called. Loading takes time, so
 * frames must run before an ad counts as ready. A second fixture repeats the calls on a mediation
 * that shows nothing.
 */
#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/HouseAdMediation.h"
#include "game/services/IronSourceMethods.h"
#include "tests/game/support/GameFixture.h"

namespace {

// One adapter on the house SDK, with the manager's debug log on.
class IronSourceMethodsTest : public EngineFixture {
protected:
    IronSourceMethodsTest() {
        engine.Provide<engine::AdMediation>(sdk);
        AdsManager::isdebugEnabled = true;
    }

    // Each call adds a new object, so adapters from earlier loop passes live on beside the new one
    // and share the same SDK.
    IronSourceMethods& Adapter(eAdsType type, const std::string& key) {
        auto& adapter = engine.CreateObject("Adapter").AddComponent<IronSourceMethods>();
        adapter.configuration.adType = type;
        adapter.configuration.showThisAdAt = eGameStates::MAINMENU;
        adapter.androidID = key;
        return adapter;
    }

    engine::HouseAdMediation& sdk = engine.AddSystem(std::make_unique<engine::HouseAdMediation>(engine.time(), engine::HouseAdSettings{}));
};

TEST_F(IronSourceMethodsTest, EachKindInitialisesItsAdUnitAndAFailingStartWritesItsCrashLineAndGoesOn) {
    struct Case {
        eAdsType type;
        const char* debugLine;
        const char* crashLine;
    };
    const Case cases[] = {
        {eAdsType::VIDEO, "AdsManagerX >> IronSource >> InitNetwork Video", "IronSource Init Rewarded Crash"},
        {eAdsType::INTERSTITIAL, "AdsManagerX >> IronSource >> InitNetwork Interstitial", "IronSource Init Interstitial Crash"},
        {eAdsType::BANNER, "AdsManagerX >> IronSource >> InitNetwork Banner", "IronSource Init Banner Crash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crashLine);
        for (const std::string key : {"house-key", ""}) {
            // The log grows over the whole test, so only lines written from here on are searched;
            // otherwise the first key's debug line would satisfy the check for the second.
            const std::size_t before = log.lines().size();
            Adapter(c.type, key).InitNetwork();
            const std::vector<std::string> lines(log.lines().begin() + static_cast<long>(before), log.lines().end());
            const auto has = [&](const char* text) {
                return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
            };
            EXPECT_TRUE(has(c.debugLine));
            // The debug line is due on both passes, the crash line on only one, so a start that
            // always or never reports a crash fails.
            EXPECT_EQ(has(c.crashLine), key.empty());
        }
    }
}

TEST_F(IronSourceMethodsTest, ABannerLoadsAtTheManagersSideAndStaysHiddenUntilShown) {
    for (const eBannerAdPosition side : {eBannerAdPosition::TOP, eBannerAdPosition::BOTTOM}) {
        // The side is a static of the manager, not a setting of the adapter, and is set before
        // InitNetwork so that the banner loads with it.
        AdsManager::bannerAdGravity = side;
        IronSourceMethods& banner = Adapter(eAdsType::BANNER, "house-key");
        banner.InitNetwork();
        RunSeconds(1.0);
        EXPECT_EQ(sdk.bannerPosition(),
                  side == eBannerAdPosition::TOP ? engine::AdBannerPosition::Top : engine::AdBannerPosition::Bottom);
        EXPECT_FALSE(sdk.bannerShowing());
        banner.ShowAd();
        EXPECT_TRUE(sdk.bannerShowing());
        // Hiding also resets the shared SDK for the second side, whose banner must again start out
        // hidden.
        banner.HideAd();
        EXPECT_FALSE(sdk.bannerShowing());
    }
}

TEST_F(IronSourceMethodsTest, TheApplicationsPauseReachesTheSdk) {
    IronSourceMethods& adapter = Adapter(eAdsType::INTERSTITIAL, "house-key");
    RunFrames(1);  // pauses reach started behaviours
    adapter.InitNetwork();
    engine.SendApplicationPause(true);
    // Two seconds are well beyond the half-second load, so an interstitial that is still not ready
    // shows that loading stood still during the pause.
    RunSeconds(2.0);
    EXPECT_FALSE(sdk.IsInterstitialReady());
    engine.SendApplicationPause(false);
    RunSeconds(1.0);
    EXPECT_TRUE(sdk.IsInterstitialReady());
}

}  // namespace

namespace {

// Takes the bare engine fixture because each engine here gets its own mediation, and this one must
// not be the house SDK.
class NullSdkTest : public EngineFixture {};

TEST_F(NullSdkTest, OnTheNullSdkNothingIsShownAndNothingFails) {
    engine::NullAdMediation sdk;
    engine.Provide<engine::AdMediation>(sdk);
    for (const eAdsType type : {eAdsType::BANNER, eAdsType::INTERSTITIAL, eAdsType::VIDEO}) {
        auto& adapter = engine.CreateObject("Adapter").AddComponent<IronSourceMethods>();
        adapter.configuration.adType = type;
        adapter.androidID = "house-key";
        adapter.InitNetwork();
        // Show and hide follow at once, with no frames for loading, so the calls must also cope
        // with an ad that was never ready.
        adapter.ShowAd();
        adapter.HideAd();
    }
    RunSeconds(1.0);
    EXPECT_TRUE(AdsManager::shownAds().empty());
    EXPECT_FALSE(log.contains("Crash"));
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
