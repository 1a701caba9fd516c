#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class AdBannerPosition { Top, Bottom };

// What the mediation SDK tells the game. Every event is raised on the main thread, in the
// engine's frame.
struct AdMediationEvents {
    Event<> bannerLoaded;
    Event<const std::string&> bannerLoadFailed;  // the error's description
    Event<> bannerClicked;
    Event<> bannerScreenPresented;
    Event<> bannerScreenDismissed;
    Event<> bannerLeftApplication;

    Event<> interstitialReady;
    Event<const std::string&> interstitialLoadFailed;
    Event<> interstitialShowSucceeded;
    Event<const std::string&> interstitialShowFailed;
    Event<> interstitialClicked;
    Event<> interstitialOpened;
    Event<> interstitialClosed;

    Event<> rewardedVideoOpened;
    Event<> rewardedVideoClosed;
    Event<bool> rewardedVideoAvailabilityChanged;
    Event<> rewardedVideoStarted;
    Event<> rewardedVideoEnded;
    Event<const std::string&> rewardedVideoRewarded;  // the placement's name
    Event<const std::string&> rewardedVideoShowFailed;
};

// An ad mediation SDK serving the ad units "banner", "interstitial" and "rewardedvideo".
class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts serving the listed ad units; throws std::invalid_argument on an empty key or
    // an unknown unit.
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner(AdBannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    AdMediationEvents events;
};

// Serves nothing and raises no event: tests that need no ads.
class NullAdMediation : public AdMediation {
public:
    void Init(const std::string&, const std::vector<std::string>&) override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    void LoadBanner(AdBannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override {}
    void ValidateIntegration() override {}
    void SetAdaptersDebug(bool) override {}
    void OnApplicationPause(bool) override {}
};

}  // namespace engine
