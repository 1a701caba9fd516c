#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

// Placement states: where in the game a full-screen ad is asked for.
enum class eGameStates { NONE = 0, MAINMENU = 1, GAMEPLAY = 2, GAMEOVER = 3, INCENTIVE = 4 };
enum class eAdsNetwork {
    NONE = 0,
    ADMOB = 1,
    CHARTBOOST = 2,
    HEYZAP = 3,
    APPLOVIN = 4,
    REVMOB = 5,
    UNITYADS = 6,
    FACEBOOK = 7,
    IRONSOURCE = 8,
};
enum class eAdsNetworkType { MONETIZATION = 0, CROSSPROMO = 1 };
enum class eAdsType { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };
enum class eBannerAdPosition { TOP = 0, BOTTOM = 1 };

std::string_view ToString(eGameStates state);

// What one adapter serves, filled in the scene.
struct AdNetworkInfo {
    eGameStates showThisAdAt = eGameStates::NONE;
    eAdsNetworkType adNetworkType = eAdsNetworkType::MONETIZATION;  // recorded only
    eAdsType adType = eAdsType::BANNER;
    int adPriority = 0;  // lower comes first

    bool AdReady() const { return adReady; }
    void AdReady(bool ready) { adReady = ready; }
    bool AdFailedToLoad() const { return adFailedToLoad; }
    void AdFailedToLoad(bool failed) { adFailedToLoad = failed; }

private:
    bool adReady = false;         // a full-screen ad is loaded and may be shown
    bool adFailedToLoad = false;  // this banner adapter reported a failed load
};

// One ad network as the manager sees it.
class BaseAdNetwork : public engine::Behaviour {
public:
    AdNetworkInfo configuration;

    virtual void InitNetwork() {}
    virtual void ShowAd() {}
    virtual void HideAd() {}
    virtual eAdsNetwork GetAdNetworkInfo() const { return eAdsNetwork::NONE; }
    // Whether its SDK holds an ad to show now; an adapter that cannot tell trusts the ready flag.
    virtual bool HasAdToShow() const { return true; }
};

// The one way the game shows ads: screens ask for the banner or for the full-screen ad of a
// placement state, and a watched video pays the reward of GameManager::CURRMODE to the
// screen that asked for it. Lives for the whole program; copies in later scenes remove
// themselves.
class AdsManager : public engine::Behaviour {
public:
    using AdList = std::vector<engine::Ref<BaseAdNetwork>>;

    // A full-screen ad an adapter put on the screen.
    struct ShownAd {
        eGameStates state;
        eAdsType type;
        eAdsNetwork network;
        bool rewarded = false;  // its close paid a reward
    };

    bool showDebugLogs = false;
    eBannerAdPosition bannerAdPosition = eBannerAdPosition::BOTTOM;
    // Only the Android pair is read; the others are configuration.
    AdList androidBannerAds;
    AdList androidInterstitialAds;
    AdList iOSBannerAds;
    AdList iOSInterstitialAds;
    AdList WP8BannerAds;
    AdList WP8InterstitialAds;

    // The active lists, sorted by priority; the interstitial list holds rewarded videos too.
    static AdList bannerAds;
    static AdList interstitialAds;
    static eBannerAdPosition bannerAdGravity;
    static bool isdebugEnabled;

    static eGameStates gameState() { return gameState_; }
    static eAdsNetwork activeBannerAd() { return activeBannerAd_; }
    static engine::Ref<AdsManager> Instance();

    static void ShowGameStateAd(eGameStates state);
    // Whether ShowGameStateAd(state) would put an ad on the screen now.
    static bool IsGameStateAdReady(eGameStates state);
    static void ShowBannerAd();
    static void HideBannerAd();
    static void SetInterstitialAdReady(eGameStates state, eAdsNetwork adNetwork);
    static void SetBannerAdFailed(eGameStates state, eAdsNetwork adNetwork);
    // Adapters note each full-screen ad they really show.
    static void RecordShown(const AdNetworkInfo& configuration, eAdsNetwork adNetwork);
    static const std::vector<ShownAd>& shownAds() { return shownAds_; }
    // Pays the reward of the current reward mode to the live screen it belongs to.
    void RewardUser();

    static void LogDebug(std::string_view message);
    static std::string GetAdNetworkName(eAdsNetwork network);
    static std::string GetAdTypeName(eAdsType type);
    static std::string GetGameStateName(eGameStates state);

    // Ascending priority; entries of equal priority keep their order.
    static void SortByPriority(AdList& list);

    // Forgets the lists and the instance, as at program start.
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Ref<BaseAdNetwork> FindBanner(eAdsNetwork network);
    // The entry a request for the state picks: the first ready one in priority order.
    static engine::Ref<BaseAdNetwork> NextAd(eGameStates state);

    static engine::Ref<AdsManager> instance;
    static eGameStates gameState_;
    static eAdsNetwork activeBannerAd_;
    static std::vector<ShownAd> shownAds_;
};
