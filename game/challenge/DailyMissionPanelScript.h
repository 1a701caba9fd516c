#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// The daily panel: the day's word, the reward of the cycle and its button, the ticks of
// the days done, and the countdown once the word is complete.
// Built by DailyChallengePanel() in content/screens/DailyPanel.cpp.
class DailyMissionPanelScript : public BaseMenu {
public:
    engine::Ref<engine::GameObject> lockbtn;  // covers the reward button while no reward waits
    engine::Ref<engine::GameObject> rewardBtn;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::GameObject> coinImage;
    engine::Ref<engine::GameObject> unicornImage;
    std::vector<engine::Ref<engine::GameObject>> doneTick;  // one per completed day of the cycle

    // The cached panel, or the live one when none is cached or it was destroyed.
    static engine::Ref<DailyMissionPanelScript> Instance();
    static void ResetInstance() { instance = nullptr; }

    void rewardBtnClick();
    void CloseDailyChallengeBtn();

protected:
    void Start() override;

private:
    void DisalbeParticle();
    void wait();

    static engine::Ref<DailyMissionPanelScript> instance;
};
