/*
 * Runs the boot sequence as one coroutine, started at once when consent is already stored and
 * otherwise by the popup's OK button. Accepting only swaps which popup objects are shown; OK is
 * the step that stores the consent and starts the loading. The coroutine then moves the bar a
 * little each frame until it is full and hands over to the next scene.
 */
#include "game/flow/AutoLoadNextScene.h"

#include <cmath>

#include "engine/platform/PlayerPrefs.h"
#include "game/services/AdsManager.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/Links.h"
#include "game/support/OptionalObjects.h"

void AutoLoadNextScene::Start() {
    if (engine::PlayerPrefs::GetInt(kConsentKey) != 0) {
        SetActiveIfSet(GDPR_PopUp, false);
        StartCoroutine("LoadNextScene", LoadNextScene());
    } else {
        SetActiveIfSet(GDPR_PopUp, true);
    }
}

void AutoLoadNextScene::OnPrivacyButtonClicked() { OpenLink(GameLinks::current.privacyPolicy); }

void AutoLoadNextScene::AcceptedButtonClicked() {
    SetActiveIfSet(AcceptButton, false);
    SetActiveIfSet(AfterAccept, true);
    SetActiveIfSet(OkButton, false);
    SetActiveIfSet(AfterOk, true);
}

void AutoLoadNextScene::OnOkButtonClicked() {
    SetActiveIfSet(GDPR_PopUp, false);
    engine::PlayerPrefs::SetInt(kConsentKey, 1);
    StartCoroutine("LoadNextScene", LoadNextScene());
}

engine::Coroutine AutoLoadNextScene::LoadNextScene() {
    // Through the checked reference each time: the bar may go while the sequence waits.
    while (loaderSlider->value() <= 100.0f) {
        // At the default 10 units a second, a bar starting at 0 needs about 10 seconds of game
        // time.
        loaderSlider->SetValue(loaderSlider->value() + speedToLoad * engine::Time::deltaTime());
        ProgressText->text = std::to_string(static_cast<int>(std::ceil(loaderSlider->value()))) + " %";
        co_await engine::NextFrame();
        // The bar stays above 50 for many frames, so the flag limits this block to one pass.
        if (!isBannerShowed && loaderSlider->value() > 50.0f) {
            CustomAnalytics::logDesignEvent("Loading");
            isBannerShowed = true;
            ShowBannerAds();
        }
        // Loading starts only when the value reads exactly 100, so the slider's upper end must be
        // 100: a value past it would end the loop without loading the scene.
        if (loaderSlider->value() == 100.0f) {
            AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
            engine::SceneManager::LoadSceneAsync(sceneName);
            co_return;
        }
    }
}

void AutoLoadNextScene::ShowBannerAds() {
    AdsManager::HideBannerAd();
    AdsManager::ShowBannerAd();
}
