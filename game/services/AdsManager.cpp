/*
 * Chooses which ad adapter to show for a game state and passes a reward on to the screen that
 * asked for it. The first manager to wake survives scene loads; its Start copies the scene's
 * adapter lists into static ones, sorts them by priority and initializes the networks. A request
 * for a state takes the first adapter marked ready and clears the mark, which
 * SetInterstitialAdReady raises again. Banners use one active network at a time and move down the
 * list when it fails. RewardUser finds its receiver through GameManager::CURRMODE, so a screen
 * sets that mode before it shows a video.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/screens/menus/Character_Selection.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/StoreManagers.h"
#include "game/screens/run/GameOverPannel.h"
#include "game/screens/run/HudController.h"

AdsManager::AdList AdsManager::bannerAds;
AdsManager::AdList AdsManager::interstitialAds;
eBannerAdPosition AdsManager::bannerAdGravity = eBannerAdPosition::BOTTOM;
bool AdsManager::isdebugEnabled = false;
engine::Ref<AdsManager> AdsManager::instance;
eGameStates AdsManager::gameState_ = eGameStates::NONE;
// The network that showing and hiding a banner refer to. It stays NONE until Start finds a first
// banner, and moves on when a banner fails.
eAdsNetwork AdsManager::activeBannerAd_ = eAdsNetwork::NONE;
std::vector<AdsManager::ShownAd> AdsManager::shownAds_;

namespace {

// Calls the reward handler of the screen when one is live; otherwise nothing is paid.
template <class Screen>
void PayLive(void (Screen::*handler)()) {
    // The screen is looked up at the moment of payment, so one that closed while the video played
    // is left out without an error.
    if (const engine::Ref<Screen> screen = engine::FindObjectOfType<Screen>()) ((*screen).*handler)();
}

}  // namespace

std::string_view ToString(eGameStates state) {
    switch (state) {
        case eGameStates::NONE: return "NONE";
        case eGameStates::MAINMENU: return "MAINMENU";
        case eGameStates::GAMEPLAY: return "GAMEPLAY";
        case eGameStates::GAMEOVER: return "GAMEOVER";
        case eGameStates::INCENTIVE: return "INCENTIVE";
    }
    return "NONE";
}

engine::Ref<AdsManager> AdsManager::Instance() { return instance; }

// Static members outlive the manager object, so they are put back to their starting values by
// hand, the cached instance among them.
void AdsManager::ResetStatics() {
    bannerAds.clear();
    interstitialAds.clear();
    bannerAdGravity = eBannerAdPosition::BOTTOM;
    isdebugEnabled = false;
    instance = nullptr;
    gameState_ = eGameStates::NONE;
    activeBannerAd_ = eAdsNetwork::NONE;
    shownAds_.clear();
}

void AdsManager::Awake() {
    isdebugEnabled = showDebugLogs;
    // The first manager to wake claims the place and is kept across scene loads. A copy that comes
    // with a reloaded scene finds it taken and removes its own object.
    if (!instance) {
        instance = *this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
}

void AdsManager::Start() {
    // A copy from a later scene goes at the end of its first frame; its lists must not
    // replace the live manager's meanwhile.
    if (instance.get() != this) return;
    // Sorting works on these static copies, so the lists set in the scene keep their order.
    bannerAds = androidBannerAds;
    interstitialAds = androidInterstitialAds;
    bannerAdGravity = bannerAdPosition;
    isdebugEnabled = showDebugLogs;
    SortByPriority(bannerAds);
    SortByPriority(interstitialAds);

    LogDebug("Initializing Ads!");
    // Only the first banner network is initialized; the next ones wait until SetBannerAdFailed
    // reaches them. Missing adapters sort last, so an empty front means that the list holds no
    // adapter at all.
    if (!bannerAds.empty() && bannerAds.front()) {
        bannerAds.front()->InitNetwork();
        activeBannerAd_ = bannerAds.front()->GetAdNetworkInfo();
    }
    // These are all initialized at once, as each may serve a different game state and can be asked
    // for at any time.
    for (const engine::Ref<BaseAdNetwork>& ad : interstitialAds) {
        if (!ad) continue;
        LogDebug("Initializing Interstitial Ads of " + GetAdNetworkName(ad->GetAdNetworkInfo()));
        ad->InitNetwork();
    }
}

// Lower numbers come first. Priorities 2, 1, missing, 1 end as 1, 1, 2, missing, with the two ones
// in the order they had.
void AdsManager::SortByPriority(AdList& list) {
    if (list.size() < 2) return;
    // A bubble sort that swaps only on a strictly greater priority keeps ties in scene order;
    // a missing adapter sorts last.
    const auto priority = [](const engine::Ref<BaseAdNetwork>& ad) {
        // A value beyond the range of a 32-bit priority, so no real adapter can sort after a
        // missing one.
        return ad ? static_cast<long long>(ad->configuration.adPriority) : (1LL << 40);
    };
    for (std::size_t pass = 0; pass < list.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if (priority(list[i]) > priority(list[i + 1])) std::swap(list[i], list[i + 1]);
        }
    }
}

// Shows at most one ad. When no adapter is ready the call just logs and returns, and the caller
// gets no sign of it; IsGameStateAdReady answers that question beforehand.
void AdsManager::ShowGameStateAd(eGameStates state) {
    LogDebug("ShowGameStateAd called for State = " + std::string(ToString(state)));
    gameState_ = state;
    LogDebug("ShowInterstitialAd called for State = " + std::string(ToString(state)));
    if (const engine::Ref<BaseAdNetwork> ad = NextAd(state)) {
        ad->ShowAd();
        LogDebug("ShowInterstitialAd " + GetAdNetworkName(ad->GetAdNetworkInfo()) + " " +
                 GetAdTypeName(ad->configuration.adType) + " showing for State = " + GetGameStateName(state));
        // Not ready from here on, whether or not the adapter could show anything.
        ad->configuration.AdReady(false);
        return;
    }
    LogDebug("ShowInterstitialAd Ad not ready for State = " + std::string(ToString(state)));
}

// Relies on the list being sorted. With two ready ads for one state at priorities 1 and 2, the
// first request takes 1 and clears its mark; the next takes 2, unless 1 has been reported ready
// again.
engine::Ref<BaseAdNetwork> AdsManager::NextAd(eGameStates state) {
    for (const engine::Ref<BaseAdNetwork>& ad : interstitialAds) {
        if (ad && ad->configuration.showThisAdAt == state && ad->configuration.AdReady()) return ad;
    }
    return nullptr;
}

// The ready flag alone is not enough: an availability change to "none" also sets it.
bool AdsManager::IsGameStateAdReady(eGameStates state) {
    // Asks the same adapter that ShowGameStateAd would pick now, so the answer is about the ad
    // that would really be shown. It does not go on to a later one.
    const engine::Ref<BaseAdNetwork> ad = NextAd(state);
    return ad && ad->HasAdToShow();
}

// Returns the first match in priority order, so a second banner entry of the same network is not
// reached.
engine::Ref<BaseAdNetwork> AdsManager::FindBanner(eAdsNetwork network) {
    for (const engine::Ref<BaseAdNetwork>& ad : bannerAds) {
        if (ad && ad->GetAdNetworkInfo() == network) return ad;
    }
    return nullptr;
}

void AdsManager::ShowBannerAd() {
    LogDebug("ShowBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    // Takes down the active banner first, so repeated calls do not put one over another.
    HideBannerAd();
    if (const engine::Ref<BaseAdNetwork> ad = FindBanner(activeBannerAd_)) {
        ad->ShowAd();
        LogDebug("ShowBannerAd Showing" + GetAdNetworkName(ad->GetAdNetworkInfo()) + " " +
                 GetAdTypeName(ad->configuration.adType));
    }
}

void AdsManager::HideBannerAd() {
    LogDebug("HideBannerAd called for Ad Network = " + GetAdNetworkName(activeBannerAd_));
    if (const engine::Ref<BaseAdNetwork> ad = FindBanner(activeBannerAd_)) {
        ad->HideAd();
        LogDebug("HideBannerAd hiding " + GetAdNetworkName(ad->GetAdNetworkInfo()) + " " +
                 GetAdTypeName(ad->configuration.adType));
    }
}

// Marks only the first adapter that fits both the state and the network; a further entry with the
// same pair keeps its mark as it was.
void AdsManager::SetInterstitialAdReady(eGameStates state, eAdsNetwork adNetwork) {
    for (const engine::Ref<BaseAdNetwork>& ad : interstitialAds) {
        if (!ad || ad->configuration.showThisAdAt != state || ad->GetAdNetworkInfo() != adNetwork) continue;
        LogDebug("InterstitialAdReady of " + GetAdNetworkName(adNetwork) + " " + GetAdTypeName(ad->configuration.adType) +
                 " for State = " + GetGameStateName(ad->configuration.showThisAdAt));
        ad->configuration.AdReady(true);
        return;
    }
}

// Moves on by one place. With banners A, B and C, a failure of A initializes B and makes it
// active; a failure of C finds no successor and leaves C active. The new banner is not shown here
// but with the next ShowBannerAd.
void AdsManager::SetBannerAdFailed(eGameStates state, eAdsNetwork adNetwork) {
    for (std::size_t i = 0; i < bannerAds.size(); ++i) {
        const engine::Ref<BaseAdNetwork>& ad = bannerAds[i];
        if (!ad || ad->configuration.showThisAdAt != state || ad->GetAdNetworkInfo() != adNetwork) continue;
        LogDebug("BannerAdFailed of " + GetAdNetworkName(adNetwork) + " " + GetAdTypeName(ad->configuration.adType) +
                 " for State = " + GetGameStateName(state));
        ad->configuration.AdFailedToLoad(true);
        if (i + 1 < bannerAds.size() && bannerAds[i + 1]) {
            const engine::Ref<BaseAdNetwork> next = bannerAds[i + 1];
            next->InitNetwork();
            activeBannerAd_ = next->GetAdNetworkInfo();
        }
        return;
    }
}

// Appends at the end, which RewardUser depends on: it takes the last entry as the ad just watched.
void AdsManager::RecordShown(const AdNetworkInfo& configuration, eAdsNetwork adNetwork) {
    shownAds_.push_back({configuration.showThisAdAt, configuration.adType, adNetwork});
}

void AdsManager::RewardUser() {
    // The mark goes into the record of shown ads; who is paid is settled by the mode in the checks
    // below.
    if (GameManager::CURRMODE > 0 && !shownAds_.empty() && shownAds_.back().type == eAdsType::VIDEO) {
        shownAds_.back().rewarded = true;
    }
    // Every check runs in this order, so a handler that resets the mode stops later matches.
    if (GameManager::CURRMODE == GameManager::characterSelectionNotEnoughCoinsCoins) {
        PayLive(&Character_Selection::onRewardedVideoCompleted);
    }
    if (GameManager::CURRMODE == GameManager::COINS2X) PayLive(&GameOverPannel::onRewardedVideoCompleted);
    // Both screens are tried, and the one that is not live is skipped. The mode is not read again
    // between the two calls, so a reset in the first does not stop the second.
    if (GameManager::CURRMODE == GameManager::DOUBLEREWARD) {
        PayLive(&HudController::Rewarded2xRewarded);
        PayLive(&MainMenuScreen::Rewarded2xRewarded);
    }
    if (GameManager::CURRMODE == GameManager::storeFreeCoins) PayLive(&StoreManagers::RewardAfterVideo);
    if (GameManager::CURRMODE == GameManager::FREECOINS) PayLive(&MainMenuScreen::onRewardedVideoCompleted);
    // Uses the same game-over handler as COINS2X above. A handler that switched to a mode checked
    // further down would be matched a second time.
    if (GameManager::CURRMODE == GameManager::CONTINIOUS) PayLive(&GameOverPannel::onRewardedVideoCompleted);
}

void AdsManager::LogDebug(std::string_view message) {
    if (isdebugEnabled) engine::Log::Info("AdsManagerX >> " + std::string(message));
}

// Names for log lines. A value without a case here, NONE among them, reads as Dummy.
std::string AdsManager::GetAdNetworkName(eAdsNetwork network) {
    switch (network) {
        case eAdsNetwork::ADMOB: return "AdMob";
        case eAdsNetwork::CHARTBOOST: return "Chartboost";
        case eAdsNetwork::HEYZAP: return "HeyZap";
        case eAdsNetwork::APPLOVIN: return "Applovin";
        case eAdsNetwork::REVMOB: return "Revmob";
        case eAdsNetwork::UNITYADS: return "UnityAds";
        case eAdsNetwork::FACEBOOK: return "Facebook";
        case eAdsNetwork::IRONSOURCE: return "IronSource";
        default: return "Dummy";
    }
}

std::string AdsManager::GetAdTypeName(eAdsType type) {
    switch (type) {
        case eAdsType::BANNER: return "Banner Ad";
        case eAdsType::INTERSTITIAL: return "Interstitial Ad";
        case eAdsType::VIDEO: return "Video Ad";
        default: return "Dummy";
    }
}

// Differs from ToString in its wording and in NONE, which becomes Dummy here.
std::string AdsManager::GetGameStateName(eGameStates state) {
    switch (state) {
        case eGameStates::MAINMENU: return "Main Menu";
        case eGameStates::GAMEPLAY: return "Game Play";
        case eGameStates::GAMEOVER: return "Game Over";
        case eGameStates::INCENTIVE: return "Incentive";
        default: return "Dummy";
    }
}
