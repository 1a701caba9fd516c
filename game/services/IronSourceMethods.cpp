/*
 * Connects one ad slot of the manager to the mediation SDK, with configuration.adType choosing the
 * branch in each call. InitNetwork starts the SDK for one ad unit and subscribes to its events,
 * whose handlers report readiness, a failed banner or a closed video to AdsManager. Requests
 * travel the other way, through HasAdToShow, ShowAd and HideAd. Each of these looks the SDK up
 * again and copes with its absence.
 */
#include "game/services/IronSourceMethods.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// Null when no engine exists or it provides no mediation service, so callers test the result
// before using it.
engine::AdMediation* IronSourceMethods::Sdk() {
    return engine::Engine::exists() ? engine::Engine::current().TryService<engine::AdMediation>() : nullptr;
}

void IronSourceMethods::Debug(std::string_view line) { AdsManager::LogDebug(std::string(AD_TAG) + std::string(line)); }

// The handler holds a Ref instead of a bare this, because the SDK's event may fire after the
// adapter is gone; the test then skips the reaction. The reaction gets the adapter first, then the
// event's own arguments.
template <class... Args, class Reaction>
void IronSourceMethods::Subscribe(engine::Event<Args...>& event, Reaction reaction) {
    const engine::Ref<IronSourceMethods> self(*this);
    event.Add([self, reaction](Args... args) {
        if (self) reaction(*self, args...);
    });
}

void IronSourceMethods::Initialise(engine::AdMediation& sdk, const char* unit, const char* crashLine,
                                   bool loadInterstitial) {
    // If Init throws, LoadInterstitial is skipped, but InitNetwork still goes on to subscribe.
    // Exceptions not derived from std::exception pass through.
    try {
        sdk.Init(id, {unit});
        if (loadInterstitial) sdk.LoadInterstitial();
    } catch (const std::exception&) {
        engine::Log::Warning(crashLine);
    }
}

void IronSourceMethods::InitNetwork() {
    // Must come before Initialise, which hands id to the SDK.
    id = androidID;
    engine::AdMediation* sdk = Sdk();
    if (!sdk) {
        engine::Log::Warning("IronSource: no ad SDK in this build, no ads");
        return;
    }
    switch (configuration.adType) {
        case eAdsType::VIDEO:
            Debug("InitNetwork Video");
            Initialise(*sdk, "rewardedvideo", "IronSource Init Rewarded Crash", false);
            SubscribeVideo(*sdk);
            break;
        case eAdsType::INTERSTITIAL:
            Debug("InitNetwork Interstitial");
            Initialise(*sdk, "interstitial", "IronSource Init Interstitial Crash", true);
            SubscribeInterstitial(*sdk);
            break;
        case eAdsType::BANNER:
            Debug("InitNetwork Banner");
            Initialise(*sdk, "banner", "IronSource Init Banner Crash", false);
            SubscribeBanner(*sdk);
            // The failure handler is already subscribed, so even an immediate load failure reaches
            // the manager. The position is read only here: bannerAdGravity has to be set before
            // InitNetwork, and a later change does not move this banner.
            sdk->LoadBanner(AdsManager::bannerAdGravity == eBannerAdPosition::BOTTOM ? engine::AdBannerPosition::Bottom
                                                                                      : engine::AdBannerPosition::Top);
            sdk->HideBanner();  // hidden until the manager shows it
            break;
    }
    sdk->ValidateIntegration();
    sdk->SetAdaptersDebug(true);
}

// Only the events the adapter reacts to are followed; the SDK's other events need no answer.
void IronSourceMethods::SubscribeVideo(engine::AdMediation& sdk) {
    Subscribe(sdk.events.rewardedVideoAvailabilityChanged, [](IronSourceMethods& me, bool) {
        engine::Log::Info("HandleRewardBasedVideoLoaded event received.");
        // Either way: the next request asks the SDK, which shows nothing without a video.
        AdsManager::SetInterstitialAdReady(me.configuration.showThisAdAt, adNetwork);
    });
    Subscribe(sdk.events.rewardedVideoClosed, [](IronSourceMethods&) {
        // Paid on close, also when closed early; the SDK's own reward event is not used.
        if (const engine::Ref<AdsManager> manager = AdsManager::Instance()) manager->RewardUser();
    });
}

void IronSourceMethods::SubscribeInterstitial(engine::AdMediation& sdk) {
    Subscribe(sdk.events.interstitialReady, [](IronSourceMethods& me) {
        Debug("InterstitialAdLoaded event received.");
        AdsManager::SetInterstitialAdReady(me.configuration.showThisAdAt, adNetwork);
    });
    // Requests the next interstitial as soon as one closes; its ready event then marks the adapter
    // ready again.
    Subscribe(sdk.events.interstitialClosed, [](IronSourceMethods&) {
        if (engine::AdMediation* mediation = Sdk()) mediation->LoadInterstitial();
    });
}

void IronSourceMethods::SubscribeBanner(engine::AdMediation& sdk) {
    Subscribe(sdk.events.bannerLoadFailed, [](IronSourceMethods& me, const std::string& error) {
        Debug("Banner Failed to load: " + error);
        AdsManager::SetBannerAdFailed(me.configuration.showThisAdAt, adNetwork);
    });
}

// The show call comes in as a member pointer, so videos and interstitials are recorded the same
// way. Callers check availability first, because the ad is recorded without any confirmation from
// the SDK.
void IronSourceMethods::ShowFullScreen(engine::AdMediation& sdk, void (engine::AdMediation::*show)()) {
    (sdk.*show)();
    AdsManager::RecordShown(configuration, adNetwork);
}

// A full-screen ad that is not available is neither shown nor recorded. Banners are displayed
// without a record, since the record covers full-screen ads.
void IronSourceMethods::ShowAd() {
    engine::AdMediation* sdk = Sdk();
    switch (configuration.adType) {
        case eAdsType::VIDEO:
            Debug("ShowAd Video");
            if (sdk && sdk->IsRewardedVideoAvailable()) ShowFullScreen(*sdk, &engine::AdMediation::ShowRewardedVideo);
            break;
        case eAdsType::INTERSTITIAL:
            Debug("ShowAd Interstitial");
            if (sdk && sdk->IsInterstitialReady()) ShowFullScreen(*sdk, &engine::AdMediation::ShowInterstitial);
            break;
        case eAdsType::BANNER:
            Debug("ShowAd Banner");
            if (sdk) sdk->DisplayBanner();
            break;
    }
}

bool IronSourceMethods::HasAdToShow() const {
    const engine::AdMediation* sdk = Sdk();
    if (!sdk) return false;
    switch (configuration.adType) {
        case eAdsType::VIDEO: return sdk->IsRewardedVideoAvailable();
        case eAdsType::INTERSTITIAL: return sdk->IsInterstitialReady();
        // A banner adapter has no full-screen ad to offer, so it answers false even while its
        // banner is visible.
        case eAdsType::BANNER: return false;
    }
    return false;
}

// Only a banner can be taken down from here; for the full-screen kinds the call just leaves a log
// line.
void IronSourceMethods::HideAd() {
    switch (configuration.adType) {
        case eAdsType::BANNER:
            Debug("HideAd Banner");
            if (engine::AdMediation* sdk = Sdk()) sdk->HideBanner();
            break;
        case eAdsType::INTERSTITIAL: Debug("HideAd Interstitial"); break;
        case eAdsType::VIDEO: Debug("HideAd Video"); break;
    }
}

void IronSourceMethods::OnApplicationPause(bool paused) {
    if (engine::AdMediation* sdk = Sdk()) sdk->OnApplicationPause(paused);
}
