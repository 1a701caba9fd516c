/*
 * Drives the built-in ad service frame by frame and records the events it raises. Make builds a
 * service on the fixture's time and subscribes handlers that add a name to heard; Frame moves the
 * time on and calls BeginFrame, where queued events are delivered. Calls such as a load, show or
 * close raise nothing themselves, so a test runs at least one frame before it looks for their
 * events. Fill, delay and video length come from the settings, which the last test checks as text.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdMediation.h"

namespace {

using engine::AdBannerPosition;
using engine::HouseAd;
using engine::HouseAdMediation;
using engine::HouseAdSettings;

constexpr double kFrame = 1.0 / 60.0;

HouseAdSettings Settings(double fill, double delay, bool bannerFail = false, double video = 5.0) {
    HouseAdSettings settings;
    std::string error;
    // Goes through Set, which checks ranges, so a bad number in a test shows up here with its
    // message.
    EXPECT_TRUE(settings.Set("fill", fill, error)) << error;
    EXPECT_TRUE(settings.Set("delay", delay, error)) << error;
    EXPECT_TRUE(settings.Set("banner_fail", bannerFail ? 1.0 : 0.0, error)) << error;
    EXPECT_TRUE(settings.Set("video", video, error)) << error;
    return settings;
}

// The SDK with a clock of its own and every event it raises, in order, with the second
// of the frame that delivered it.
class HouseAdsTest : public ::testing::Test {
protected:
    void Make(const HouseAdSettings& settings) {
        // The old service, if there is one, is destroyed after the new one is made. Neither heard
        // nor time is reset, so a test that calls this in a loop clears what it compares.
        sdk = std::make_unique<HouseAdMediation>(time, settings);
        auto& e = sdk->events;
        // The inner lambda keeps its own copy of the name, since the argument is gone by the time
        // an event is raised.
        const auto note = [this](std::string name) { return [this, name] { heard.push_back(name); }; };
        e.bannerLoaded.Add(note("bannerLoaded"));
        e.bannerLoadFailed.Add([this](const std::string& why) { heard.push_back("bannerLoadFailed:" + why); });
        e.interstitialReady.Add(note("interstitialReady"));
        e.interstitialLoadFailed.Add([this](const std::string& why) { heard.push_back("interstitialLoadFailed:" + why); });
        e.interstitialOpened.Add(note("interstitialOpened"));
        e.interstitialShowSucceeded.Add(note("interstitialShowSucceeded"));
        e.interstitialShowFailed.Add([this](const std::string&) { heard.push_back("interstitialShowFailed"); });
        e.interstitialClosed.Add(note("interstitialClosed"));
        e.rewardedVideoAvailabilityChanged.Add([this](bool on) { heard.push_back(on ? "available" : "unavailable"); });
        e.rewardedVideoOpened.Add(note("videoOpened"));
        e.rewardedVideoStarted.Add(note("videoStarted"));
        e.rewardedVideoEnded.Add(note("videoEnded"));
        e.rewardedVideoRewarded.Add([this](const std::string&) { heard.push_back("videoRewarded"); });
        e.rewardedVideoClosed.Add(note("videoClosed"));
        e.rewardedVideoShowFailed.Add([this](const std::string&) { heard.push_back("videoShowFailed"); });
    }

    void Frame() {
        time.unscaledDeltaTime = kFrame;
        // Time moves before BeginFrame, so the service sees this frame's time and not the last
        // one's.
        time.unscaledTime += kFrame;
        sdk->BeginFrame();
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 1.9 seconds gives 114 frames even if the
        // division lands just under it.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
    }
    // Frames until the event is heard; the seconds it took, or -1 when it never came.
    double SecondsUntil(const std::string& name, double limit = 10.0) {
        const double start = time.unscaledTime;
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            Frame();
            // Looks through the whole record, so an event heard before the call counts after the
            // first frame. Clear heard first to wait for a new one.
            for (const std::string& h : heard) {
                if (h == name) return time.unscaledTime - start;
            }
        }
        return -1.0;
    }

    engine::TimeState time;
    std::unique_ptr<HouseAdMediation> sdk;
    std::vector<std::string> heard;
};

TEST_F(HouseAdsTest, LoadsAnswerAfterTheDelayAndEventsArriveInALaterFrameNeverInTheCall) {
    for (const double delay : {0.0, 0.5, 2.0}) {
        SCOPED_TRACE(delay);
        heard.clear();
        Make(Settings(1.0, delay));
        sdk->Init("key", {"interstitial"});
        sdk->LoadInterstitial();
        EXPECT_TRUE(heard.empty());
        const double took = SecondsUntil("interstitialReady");
        EXPECT_GE(took, delay);
        // A delay of 0 must be answered within 2.5 / 60 = 0.042 seconds, thus in the first or
        // second frame. The slack covers the frame the delay ends in and the one that delivers.
        EXPECT_LE(took, delay + 2.5 * kFrame);
        EXPECT_TRUE(sdk->IsInterstitialReady());
    }
}

TEST_F(HouseAdsTest, FillDecidesWhetherALoadFindsAnAdAndTheSameSeedDrawsTheSame) {
    struct Case {
        double fill;
        bool someReady;
        bool someFailed;
    };
    for (const Case c : {Case{0.0, false, true}, Case{1.0, true, false}, Case{0.5, true, true}}) {
        SCOPED_TRACE(c.fill);
        std::vector<std::vector<std::string>> runs;
        for (int run = 0; run < 2; ++run) {
            heard.clear();
            // Both runs start from time zero, since sums of frame times from another start could
            // round differently and shift an event by a frame.
            time = {};
            Make(Settings(c.fill, 0.1));
            sdk->Init("key", {"interstitial"});
            // Each answer is followed by the next load: a close after a show, a retry after a failure.
            for (int load = 0; load < 40; ++load) {
                sdk->LoadInterstitial();
                // 1.2 seconds covers the load delay of 0.1, and 2.1 seconds below gets past the
                // two seconds before an interstitial can be closed.
                RunSeconds(1.2);
                if (sdk->IsInterstitialReady()) {
                    sdk->ShowInterstitial();
                    RunSeconds(2.1);
                    sdk->CloseFullScreen();
                }
            }
            runs.push_back(heard);
        }
        EXPECT_EQ(runs[0], runs[1]);
        const auto has = [&](const std::string& name) {
            return std::find(runs[0].begin(), runs[0].end(), name) != runs[0].end();
        };
        EXPECT_EQ(has("interstitialReady"), c.someReady);
        EXPECT_EQ(has("interstitialLoadFailed:No fill"), c.someFailed);
    }
}

TEST_F(HouseAdsTest, AFailedInterstitialLoadIsTriedAgainUntilOneIsThere) {
    Make(Settings(0.0, 0.5));
    sdk->Init("key", {"interstitial"});
    sdk->LoadInterstitial();
    // One call to load, yet at least three failures: the service tries again by itself.
    RunSeconds(5.0);
    EXPECT_GE(std::count(heard.begin(), heard.end(), "interstitialLoadFailed:No fill"), 3);
    EXPECT_FALSE(sdk->IsInterstitialReady());
}

TEST_F(HouseAdsTest, BannerLoadsOrFailsByTheSettingAndShowsOnlyWhenLoadedAndDisplayed) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        heard.clear();
        Make(Settings(1.0, 0.5, fail));
        sdk->Init("key", {"banner"});
        sdk->LoadBanner(AdBannerPosition::Top);
        // Hidden while the load is still under way, so the answer must not bring the banner up;
        // DisplayBanner does that later without a new load.
        sdk->HideBanner();
        RunSeconds(1.0);
        EXPECT_EQ(heard, std::vector<std::string>{fail ? "bannerLoadFailed:No fill" : "bannerLoaded"});
        EXPECT_FALSE(sdk->bannerShowing());
        sdk->DisplayBanner();
        EXPECT_EQ(sdk->bannerShowing(), !fail);
        EXPECT_EQ(sdk->bannerPosition(), AdBannerPosition::Top);
        sdk->HideBanner();
        EXPECT_FALSE(sdk->bannerShowing());
    }
}

TEST_F(HouseAdsTest, AnAdUnitNotInitialisedNeverLoads) {
    Make(Settings(1.0, 0.0));
    sdk->LoadInterstitial();
    sdk->LoadBanner(AdBannerPosition::Bottom);
    RunSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitialLoadFailed:interstitial ad unit not initialised",
                                               "bannerLoadFailed:banner ad unit not initialised"}));
    EXPECT_THROW(sdk->Init("", {"banner"}), std::invalid_argument);
    EXPECT_THROW(sdk->Init("key", {"video"}), std::invalid_argument);
}

TEST_F(HouseAdsTest, TheInterstitialCloseButtonComesAfterTwoSecondsAndClosingRaisesClosed) {
    Make(Settings(1.0, 0.0));
    sdk->Init("key", {"interstitial"});
    sdk->LoadInterstitial();
    RunSeconds(0.1);
    heard.clear();
    sdk->ShowInterstitial();
    RunSeconds(1.9);
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitialOpened", "interstitialShowSucceeded"}));
    EXPECT_FALSE(sdk->CanClose());
    sdk->CloseFullScreen();  // no button yet: nothing happens
    // 1.9 + 0.2 = 2.1 seconds, just past the two seconds; the refused close must not have shut the
    // ad or restarted the wait.
    RunSeconds(0.2);
    ASSERT_TRUE(sdk->fullScreen());
    ASSERT_TRUE(sdk->CanClose());
    sdk->CloseFullScreen();
    // The ad leaves the screen within the call, the event follows in the next frame.
    EXPECT_FALSE(sdk->fullScreen());
    Frame();
    EXPECT_EQ(heard.back(), "interstitialClosed");
    EXPECT_FALSE(sdk->IsInterstitialReady());
}

TEST_F(HouseAdsTest, AVideoPlaysItsLengthAndAnEarlyCloseStillRaisesClosedWithoutTheEnd) {
    struct Case {
        double closeAfter;
        std::vector<std::string> events;
    };
    // The video lasts 3 seconds. Closed after 1.0 it gives no reward; at 3.5 it has ended and
    // rewarded but stays open until it is closed.
    const std::vector<Case> cases{
        {1.0, {"unavailable", "videoOpened", "videoStarted", "videoClosed"}},
        {3.5, {"unavailable", "videoOpened", "videoStarted", "videoEnded", "videoRewarded", "videoClosed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        heard.clear();
        Make(Settings(1.0, 0.5, false, 3.0));
        sdk->Init("key", {"rewardedvideo"});
        // Init alone starts the loading of a video; there is no load call as for an interstitial.
        ASSERT_GT(SecondsUntil("available"), 0.0);
        heard.clear();
        sdk->ShowRewardedVideo();
        EXPECT_TRUE(sdk->CanClose());  // a video can be closed at any time
        RunSeconds(1.0);
        EXPECT_NEAR(sdk->VideoSecondsLeft(), 2.0, 2 * kFrame);
        // Runs no frame in the first case, where 1.0 - 1.0 is 0, and 150 frames in the second.
        RunSeconds(c.closeAfter - 1.0);
        sdk->CloseFullScreen();
        Frame();
        EXPECT_EQ(heard, c.events);
        EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
        // heard was cleared before the show, so this is a second video.
        EXPECT_GT(SecondsUntil("available"), 0.0);  // the next video loads after a close
    }
}

TEST_F(HouseAdsTest, ShowingWithNothingLoadedFailsWithAnEvent) {
    Make(Settings(0.0, 0.5));
    sdk->Init("key", {"interstitial", "rewardedvideo"});
    sdk->ShowInterstitial();
    sdk->ShowRewardedVideo();
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitialShowFailed", "videoShowFailed"}));
    EXPECT_FALSE(sdk->fullScreen());
}

TEST_F(HouseAdsTest, ThePausedApplicationStopsTheSdksClock) {
    Make(Settings(1.0, 1.0));
    sdk->Init("key", {"interstitial"});
    sdk->LoadInterstitial();
    sdk->OnApplicationPause(true);
    // Frames run on for three times the load delay, yet the answer waits for the pause to end.
    RunSeconds(3.0);
    EXPECT_FALSE(sdk->IsInterstitialReady());
    sdk->OnApplicationPause(false);
    RunSeconds(1.1);
    EXPECT_TRUE(sdk->IsInterstitialReady());
}

TEST(HouseAdSettingsTest, ListsOfSettingsAreCheckedValueByValue) {
    struct Case {
        const char* list;
        bool ok;
    };
    for (const Case c : {Case{"fill=1,delay=0.5,banner_fail=0,video=5", true}, Case{"", true}, Case{"fill=0.25", true},
                         Case{"fill=1.5", false}, Case{"fill=-0.1", false}, Case{"delay=-1", false},
                         Case{"banner_fail=2", false}, Case{"video=0", false}, Case{"video=nan", false},
                         Case{"fill", false}, Case{"fill=", false}, Case{"fill=1x", false}, Case{"speed=1", false},
                         Case{"fill=1,,video=5", false}}) {
        SCOPED_TRACE(c.list);
        HouseAdSettings settings;
        std::string error;
        EXPECT_EQ(settings.Apply(c.list, error), c.ok);
        // The message is empty exactly when the list is accepted.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    HouseAdSettings settings;
    std::string error;
    // The four values differ, so one stored in the wrong field would show.
    ASSERT_TRUE(settings.Apply("fill=0.25,delay=2,banner_fail=1,video=7", error));
    EXPECT_EQ(settings.fill, 0.25);
    EXPECT_EQ(settings.loadDelay, 2.0);
    EXPECT_TRUE(settings.bannerFail);
    EXPECT_EQ(settings.videoSeconds, 7.0);
}

}  // namespace
