#include "game/screens/run/HudController.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameStats.h"

bool HudController::onPause = false;
engine::Ref<HudController> HudController::instance;

engine::Ref<HudController> HudController::Instance() {
    if (!instance) instance = engine::FindObjectOfType<HudController>();
    return instance;
}

void HudController::DoubleTapBuyerPopUpActive() {
    if (pausePanel->activeSelf()) return;
    numberofUnicornIcon->SetActive(true);
    Invoke(&HudController::HideDoubleTapIcon, 2.3f);
    unicronPurchaseNo->text = std::to_string(GameManager::Instance()->gameStats->UnicornPurchase());
}

void HudController::HideDoubleTapIcon() { numberofUnicornIcon->SetActive(false); }
