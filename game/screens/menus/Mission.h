#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// One row of the missions panel: how far the player is, its collect button while the reward
// waits, its tick once collected, a shade while the goal is still open.
class Mission : public engine::Behaviour {
public:
    int id = 0;
    int coinsOnCompletion = 0;
    engine::Ref<engine::GameObject> coinsBtn;  // none for a mission without a goal
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::GameObject> lockedShade;
    engine::Ref<engine::Text> progress;  // none for a mission without a goal

    // Shows the row for the stored value of its mission.
    void Show(const std::string& value);
    // Pays the reward of mission i once: only a waiting reward is paid.
    void MissionClick(int i);
};

// The list of the ten missions over the main menu.
class MissionsPanel : public BaseMenu {
public:
    static constexpr int totalMission = 10;

    std::vector<engine::Ref<Mission>> mission;  // by index

    // Closes the panel a moment later.
    void HomeBtnCallBack();

protected:
    void Start() override;

private:
    void wait();
};
