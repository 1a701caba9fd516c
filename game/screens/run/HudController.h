#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// The screen of a run. The countdown, pause, power bars, drops and the unicorn recovery
// step build on these objects.
class HudController : public BaseMenu {
public:
    engine::Ref<engine::Image> doubleTapPowerBar;
    engine::Ref<engine::GameObject> doubleTapPower;
    engine::Ref<engine::GameObject> doubleTapSpriteAnim;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> numberofUnicornIcon;
    engine::Ref<engine::Text> unicronPurchaseNo;

    // True while the run is not paused (set when a run's HUD starts and on resume).
    static bool onPause;

    static engine::Ref<HudController> Instance();

    // A double tap without unicorn charges shows the charge badge for a moment.
    void DoubleTapBuyerPopUpActive();

private:
    void HideDoubleTapIcon();

    static engine::Ref<HudController> instance;
};
