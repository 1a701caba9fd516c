/*
 * Keeps a button's interactable flag equal to the readiness of an INCENTIVE ad, rechecked on
 * enable and every frame, and answers refused clicks with the notice.
 */
#include "game/services/VideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"
#include "game/services/VideoNotice.h"

void VideoButton::Awake() {
    if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>()) {
        button->onRefusedClick.Add([] { VideoNotice::Tell(); });
    }
}

void VideoButton::Refresh() {
    if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>()) {
        button->interactable = AdsManager::IsGameStateAdReady(eGameStates::INCENTIVE);
    }
}
