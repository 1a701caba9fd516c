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
    const engine::Ref<engine::GameObject> cover = shownBeforeLoading;
    if (cover) {
        cover->SetActive(true);
        // It may close itself at once (an answer given before).
        if (cover && cover->activeInHierarchy()) {
            // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
            auto closed = engine::WaitUntil([cover] { return !cover || !cover->activeInHierarchy(); });
            co_await closed;
        }
    }
    engine::Slider& bar = *loaderSlider;
    while (bar.value() <= 100.0f) {
        bar.SetValue(bar.value() + speedToLoad * engine::Time::deltaTime());
        ProgressText->text = std::to_string(static_cast<int>(std::ceil(bar.value()))) + " %";
        co_await engine::NextFrame();
        if (!isBannerShowed && bar.value() > 50.0f) {
            CustomAnalytics::logDesignEvent("Loading");
            isBannerShowed = true;
            ShowBannerAds();
        }
        if (bar.value() == 100.0f) {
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
