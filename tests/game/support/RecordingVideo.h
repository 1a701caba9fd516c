#pragma once

#include "engine/core/Engine.h"
#include "game/services/AdsManager.h"

// A rewarded video that only counts how often it was asked to show; closing it is
// AdsManager::RewardUser. Its network is not the one of the scene's own adapters, which
// have no ad SDK in tests.
class RecordingVideo : public BaseAdNetwork {
public:
    static constexpr eAdsNetwork kNetwork = eAdsNetwork::ADMOB;

    int shown = 0;
    void ShowAd() override { ++shown; }
    eAdsNetwork GetAdNetworkInfo() const override { return kNetwork; }

    // A video of its own network is loaded.
    static void MarkReady() { AdsManager::SetInterstitialAdReady(eGameStates::INCENTIVE, kNetwork); }
};

// Puts a recording video first in the live ad manager's list (the manager must have
// started), kept across scene loads as the manager is.
inline engine::Ref<RecordingVideo> AddRecordingVideo(engine::Engine& engine) {
    engine::GameObject& holder = engine.CreateObject("RecordingVideo");
    engine.DontDestroyOnLoad(holder);
    RecordingVideo& video = holder.AddComponent<RecordingVideo>();
    video.configuration.showThisAdAt = eGameStates::INCENTIVE;
    video.configuration.adType = eAdsType::VIDEO;
    AdsManager::interstitialAds.insert(AdsManager::interstitialAds.begin(), engine::Ref<BaseAdNetwork>(video));
    return video;
}
