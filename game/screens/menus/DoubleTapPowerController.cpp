#include "game/screens/menus/DoubleTapPowerController.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/progress/Saturating.h"
#include "game/progress/MissionKeys.h"
#include "game/progress/Missions.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/support/OptionalObjects.h"

void DoubleTapPowerController::Start() {
    const int coins = Stats().CoinsCount();
    const int charges = Stats().UnicornPurchase();
    ShowTotals(coins, charges);
    SetActiveIfSet(coinBtn, coins >= kChargePrice || charges >= 1);
}

void DoubleTapPowerController::DoubleTapBuyerCallBack() {
    GameStats& stats = Stats();
    if (stats.CoinsCount() < kChargePrice) {
        SetActiveIfSet(coinBtn, false);
        // Tells the player why the button went away.
        SetActiveIfSet(notEnoghCoins, true);
        return;
    }
    const bool wasLocked = engine::PlayerPrefs::GetString(MissionKey(kUnicornChargeMission)) == kMissionLocked;
    {
        // The price, the charge and the mission it may unlock reach the file together.
        engine::PlayerPrefs::Transaction purchase;
        stats.AddCoins(-kChargePrice);
        stats.SetUnicornPurchase(SaturatingAdd(stats.UnicornPurchase(), 1));
        CountTowardMission(kUnicornChargeMission, GameManager::Instance()->missionSixCounter);
    }
    ShowTotals(stats.CoinsCount(), stats.UnicornPurchase());
    const engine::Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
    if (!menu) return;
    if (wasLocked && engine::PlayerPrefs::GetString(MissionKey(kUnicornChargeMission)) == kMissionUnlocked) menu->SetMissionPulse(true);
    // Over a run, the menu below is not the player's view.
    if (GameManager::Instance()->currentState == GameManager::GameState::HUDController) return;
    menu->ShowCoins(stats.CoinsCount());
    menu->ShowCharges(stats.UnicornPurchase());
}

void DoubleTapPowerController::StoreBtnCallback() {
    // The store takes the popup's place, so coming back from it returns to the screen below.
    Close();
    MenuManager::Instance()->PushMenu(ScreenState::STORE);
}

void DoubleTapPowerController::CloseNotEnoughCoinDisable() { SetActiveIfSet(notEnoghCoins, false); }

void DoubleTapPowerController::closeDoubleTapPopUp() {
    engine::Time::SetTimeScale(1.0f);
    Close();
}

void DoubleTapPowerController::ShowTotals(int coins, int charges) {
    coinsText->text = std::to_string(coins);
    doublePowerText->text = std::to_string(charges);
}

void DoubleTapPowerController::Close() {
    // Closing goes back through the menu manager, so its stack never points at a hidden
    // popup; with nothing below there is nowhere to go back to.
    MenuManager& menus = *MenuManager::Instance();
    const std::vector<ScreenState> states = menus.navigationStates();
    if (states.size() < 2 || states.back() != state) return;
    menus.PopMenu();
}
