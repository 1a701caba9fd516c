#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The boot screen: on the very first start a consent popup that waits for confirm, then a
// loading bar that fills in game time, refreshes the banner halfway, asks for the main-menu
// ad when full and loads the game scene.
class AutoLoadNextScene : public engine::Behaviour {
public:
    std::string sceneName = "Game";
    engine::Ref<engine::Slider> loaderSlider;  // runs from 0 to 100
    engine::Ref<engine::Text> ProgressText;
    float speedToLoad = 10.0f;  // bar units a second
    engine::Ref<engine::GameObject> GDPR_PopUp;
    engine::Ref<engine::GameObject> AcceptButton;
    engine::Ref<engine::GameObject> AfterAccept;
    engine::Ref<engine::GameObject> OkButton;
    engine::Ref<engine::GameObject> AfterOk;

    static constexpr const char* kConsentKey = "GDRPEnable";

    void OnPrivacyButtonClicked();
    void AcceptedButtonClicked();
    void OnOkButtonClicked();

protected:
    void Start() override;

private:
    engine::Coroutine LoadNextScene();
    void ShowBannerAds();

    bool isBannerShowed = false;
};
