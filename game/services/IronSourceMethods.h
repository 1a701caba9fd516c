#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/AdMediation.h"
#include "game/services/AdsManager.h"

// The ad network adapter on the mediation SDK: each component serves the one kind of ad
// its configuration names, and turns the SDK's events into the manager's readiness,
// banner fallback and reward.
class IronSourceMethods : public BaseAdNetwork {
public:
    static constexpr std::string_view AD_TAG = "IronSource >> ";
    static constexpr eAdsNetwork adNetwork = eAdsNetwork::IRONSOURCE;

    // SDK app keys per platform; the Android one is used.
    std::string androidID;
    std::string iOSID;
    std::string WP8ID;

    void InitNetwork() override;
    void ShowAd() override;
    void HideAd() override;
    eAdsNetwork GetAdNetworkInfo() const override { return adNetwork; }
    bool HasAdToShow() const override;

protected:
    void OnApplicationPause(bool paused) override;

private:
    static engine::AdMediation* Sdk();
    static void Debug(std::string_view line);
    // Starts the SDK for one ad unit; a throw becomes the crash line and the rest goes on.
    void Initialise(engine::AdMediation& sdk, const char* unit, const char* crashLine, bool loadInterstitial);
    // The reaction runs only while this adapter lives.
    template <class... Args, class Reaction>
    void Subscribe(engine::Event<Args...>& event, Reaction reaction);
    void SubscribeVideo(engine::AdMediation& sdk);
    void SubscribeInterstitial(engine::AdMediation& sdk);
    void SubscribeBanner(engine::AdMediation& sdk);
    void ShowFullScreen(engine::AdMediation& sdk, void (engine::AdMediation::*show)());

    std::string id;
};
