#pragma once

#include "engine/core/GameObject.h"
#include "game/flow/BaseMenu.h"

// The character-selection screen: navigation around the carousel and a small video offer.
class CharacterSelection : public BaseMenu {
public:
    engine::Ref<engine::GameObject> rewardedPopup;

    void Store();
    void PowerUps();
    void Home();
    void CharacterSelect_Home();
    void RewardedButtonClick();
    void ShowRewardedAd() {}
    void RewardAfterVideo();
    void PopupSound();

protected:
    void Start() override;
};
