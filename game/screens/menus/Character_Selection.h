#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/CoinCountUp.h"
#include "game/screens/menus/PurchaseConfirm.h"
#include "game/screens/menus/ShopSteps.h"

// The character carousel: browse the four characters, buy characters 1 to 3 with coins
// and choose the one that runs. Short of coins, a popup offers 200 coins for a video, stored
// at once and counted up.
// Built by CharacterSelectionScreen() in content/screens/CharacterScreen.cpp.
class Character_Selection : public engine::Behaviour {
public:
    std::array<engine::Ref<engine::GameObject>, 4> playerSelect;  // the models, 0 to 3
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> coinBtn;
    engine::Ref<engine::Button> buyButton;  // the button of coinBtn
    // Beside a price the balance cannot pay: opens the offer of coins for a video.
    engine::Ref<engine::GameObject> earnMore;
    // Asks before a dear character.
    engine::Ref<PurchaseConfirm> confirm;
    engine::Ref<engine::GameObject> notEnoughCoin;
    int character1Cost = 0;
    int character2Cost = 0;
    int character3Cost = 0;
    engine::Ref<engine::Text> charcCoinText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> power2xImage;
    engine::Ref<engine::GameObject> doubleJumpImage;
    engine::Ref<engine::GameObject> doubleScore;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> selected2, selected3, selected4;
    engine::Ref<engine::GameObject> priceButton2, priceButton3, priceButton4;
    CoinCountUp countUp{kRewardCountStep};
    engine::Ref<engine::Text> characterTotalCoinsText;
    engine::Ref<engine::GameObject> watchvideo;
    engine::Ref<engine::GameObject> watchvideoNotEnoughCoins;
    std::array<std::string, 4> names;
    std::array<std::string, 4> perks;
    // The name and the perk in words of the character on show, and the select button's
    // words, which tell whether it is the one that runs.
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> perkText;
    engine::Ref<engine::Text> selectText;
    // The stage the models stand on, in the world; it goes with the screen.
    engine::Ref<engine::GameObject> stage;

    int count() const { return count_; }
    void SetCount(int value);
    int PriceOf(int character) const;

    // "Next", "Previous" or "Play" (select or buy the character on show).
    void OnButtonPress(const std::string& btn);
    void OnDesireCharacterButtonPressed(int value);
    void ShowCharacter(int value);
    void HomeBtn();
    void HidePlayer();
    void Store();
    // The popup offering coins for a video, with the models out of its way.
    void OfferCoins();
    void RewardedBtnClickOnNotEnoughCoins();
    void onRewardedVideoCompleted();
    void RewardedBtnClick();
    void RewardAfterVideo();
    void RewardAfterVideoNotEnoughCoinsCoins() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(int character);
    void ShowMarkers(int character);
    void ShowActionButtons(int character);
    void ShowWords(int character);
    void BuyShown(int character);
    // The character just chosen or bought cheers on the stage, then stands at rest again.
    void Cheer(int character);
    void BackToIdle();
    void BankReward();
    void StartCountUp();
    void watchvideoNotEnoughCoinsDisbale();
    void CoinsAnimation();

    int count_ = 0;
};
