/*
 * Starts a rewarded video if one is ready, and otherwise shows a line for a while.
 */
#include "game/services/VideoNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"

void VideoNotice::Tell() {
    const engine::Ref<VideoNotice> notice = engine::FindObjectOfType<VideoNotice>();
    if (!notice || !notice->line) return;
    // A further call while the line is up restarts its time.
    notice->hideAt_ = engine::Time::unscaledTime() + notice->showSeconds;
    notice->line->SetActive(true);
}

void VideoNotice::Awake() {
    if (line) line->SetActive(false);
}

void VideoNotice::Update() {
    if (line && line->activeSelf() && engine::Time::unscaledTime() >= hideAt_) line->SetActive(false);
}

bool AskForVideo(int rewardMode) {
    if (!AdsManager::IsGameStateAdReady(eGameStates::INCENTIVE)) {
        VideoNotice::Tell();
        return false;
    }
    // Set before the ad is requested, since the reward paid follows CURRMODE; a refused request
    // leaves the mode untouched.
    GameManager::CURRMODE = rewardMode;
    AdsManager::ShowGameStateAd(eGameStates::INCENTIVE);
    return true;
}
