/*
 * Shows the state of the daily reward and pays it out. Start matches the buttons to the stored
 * reward state, and rewardBtnClick pays a waiting reward and marks it collected. Both ways out go
 * through a delayed call: a paid reward leads to the main menu, while closing just pops the
 * current menu.
 */
#include "game/challenge/DailyMissionPanelScript.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/DailyChallengeManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/progress/Saturating.h"
#include "game/screens/menus/SoundManager.h"
#include "game/support/OptionalObjects.h"

engine::Ref<DailyMissionPanelScript> DailyMissionPanelScript::instance;

namespace {

constexpr float kLeaveSeconds = 1.0f;

}  // namespace

// Searches again whenever the reference is empty, and can still return an empty one, so callers
// check the result.
engine::Ref<DailyMissionPanelScript> DailyMissionPanelScript::Instance() {
    if (!instance) instance = engine::FindObjectOfType<DailyMissionPanelScript>();
    return instance;
}

void DailyMissionPanelScript::Start() {
    // Called only for its repair of a damaged streak. Init_Challenge may then lock the reward
    // again for a new word, so it must run before the reward state is read below.
    DailyStreak();
    if (const engine::Ref<DailyChallengeManager> manager = DailyChallengeManager::Instance) manager->Init_Challenge();
    switch (Stats().RewardDailyChallenge()) {
        case kRewardLocked: SetActiveIfSet(lockbtn, true); break;
        case kRewardWaiting: SetActiveIfSet(lockbtn, false); break;
        case kRewardCollected: SetActiveIfSet(rewardBtn, false); break;
        default: break;
    }
}

void DailyMissionPanelScript::rewardBtnClick() {
    // Only a waiting reward pays, so a second press (or a press on a locked day) pays nothing.
    if (Stats().RewardDailyChallenge() != kRewardWaiting) return;
    {
        // Paid and marked collected in one commit, so a restart can never pay it again.
        engine::PlayerPrefs::Transaction reward;
        DailyReward due;
        // Completing the word already advanced the streak, so it is only read here; a streak of 7
        // pays 20 charges.
        if (!DailyRewardOf(DailyStreak(), due)) return;
        if (due.unicorns) {
            Stats().SetUnicornPurchase(SaturatingAdd(Stats().UnicornPurchase(), due.amount));
        } else {
            Stats().AddCoins(due.amount);
        }
        Stats().SetRewardDailyChallenge(kRewardCollected);
    }
    SetActiveIfSet(rewardBtn, false);
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_OneShot(sound->alphabetSound);
    Invoke(&DailyMissionPanelScript::DisalbeParticle, kLeaveSeconds);
}

void DailyMissionPanelScript::DisalbeParticle() {
    MenuManager::Instance()->PopMenu();
    MenuManager::Instance()->PushMenu(ScreenState::MainMenu);
}

void DailyMissionPanelScript::CloseDailyChallengeBtn() { Invoke(&DailyMissionPanelScript::wait, kLeaveSeconds); }

void DailyMissionPanelScript::wait() { MenuManager::Instance()->PopMenu(); }
