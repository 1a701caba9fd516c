/*
 * Turns the stored text of each mission into the look of its row, and pays a waiting reward. The
 * panel's Start reads one value per index and hands it to that row's Show. A collect press reaches
 * MissionClick, which moves the stored value from unlocked to completed together with the coins,
 * then brings the row and the main menu up to date. The stored value decides whether a reward is
 * due; the rows keep no copy of it.
 */
#include "game/screens/menus/Mission.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/GameStats.h"
#include "game/progress/MissionKeys.h"
#include "game/progress/Missions.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/SoundManager.h"
#include "game/support/OptionalObjects.h"

namespace {

constexpr float kCloseDelay = 1.0f;

// A row without a collect button, or an object carrying no Button, is passed over quietly.
void SetInteractable(const engine::Ref<engine::GameObject>& button, bool interactable) {
    if (!button) return;
    if (const engine::Ref<engine::Button> press = button->GetComponent<engine::Button>()) press->interactable = interactable;
}

}  // namespace

// Unlocked gives a pressable button and completed gives the tick. Any other value counts as still
// open: the button stays visible but greyed, under the shade.
void Mission::Show(const std::string& value) {
    const bool completed = value == kMissionCompleted;
    SetInteractable(coinsBtn, value == kMissionUnlocked);
    SetActiveIfSet(coinsBtn, !completed);
    SetActiveIfSet(tick, completed);
    SetActiveIfSet(lockedShade, value != kMissionUnlocked && !completed);
    if (!progress) return;
    const std::optional<MissionProgress> reached = ProgressTowardMission(id);
    // No progress to report clears the label, so an earlier text cannot linger.
    progress->text = reached ? reached->Text() : std::string();
}

// The index picks the stored key, while the coins and the row redrawn are this object's own, so
// the button must pass its own row's index.
void Mission::MissionClick(int i) {
    const std::string key = MissionKey(i);
    // Two presses in one frame, or a stale button, must not pay twice.
    if (engine::PlayerPrefs::GetString(key) != kMissionUnlocked) return;
    GameStats& stats = *GameManager::Instance()->gameStats;
    {
        // Collected and paid in one commit: a kill between can neither lose nor repeat it.
        engine::PlayerPrefs::Transaction reward;
        engine::PlayerPrefs::SetString(key, kMissionCompleted);
        stats.AddCoins(coinsOnCompletion);
    }
    // The transaction's block has ended, so what appears from here on is already stored.
    Show(kMissionCompleted);
    if (const engine::Ref<ScriptDontDestory> kept = ScriptDontDestory::Instance()) kept->missionCompleteCheck = false;
    const engine::Ref<MainMenuScreen> menu = MainMenuScreen::Instance();
    if (menu) {
        menu->ShowCoins(stats.CoinsCount());
        menu->SetMissionPulse(false);
    }
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_OneShot(sound->alphabetSound);
    if (menu) menu->ShowDoneParticle();
}

void MissionsPanel::Start() {
    for (int i = 0; i < totalMission && i < static_cast<int>(mission.size()); ++i) {
        const std::string value = engine::PlayerPrefs::GetString(MissionKey(i));
        mission.at(static_cast<std::size_t>(i))->Show(value);
        if (value != kMissionUnlocked) continue;
        if (const engine::Ref<MainMenuScreen> menu = MainMenuScreen::Instance()) menu->SetMissionPulse(true);
    }
}

void MissionsPanel::HomeBtnCallBack() {
    // Dropping the pending call first makes a second press restart the delay; two pending calls
    // would pop two menus.
    CancelInvoke(&MissionsPanel::wait);
    Invoke(&MissionsPanel::wait, kCloseDelay);
}

void MissionsPanel::wait() { MenuManager::Instance()->PopMenu(); }
