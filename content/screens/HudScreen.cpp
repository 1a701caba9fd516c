#include "content/screens/HudScreen.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/runner/DoubleTapScript.h"
#include "game/screens/run/HudController.h"

namespace content {

engine::Template HudScreen() {
    return {"HUD", [](engine::GameObject& root) {
                engine::Engine& e = root.engine();
                root.SetLayer(5);
                auto& hud = root.AddComponent<HudController>();
                hud.state = ScreenState::HUDController;
                engine::GameObject& bar = e.CreateObject("UnicornBar", &root.transform());
                hud.doubleTapPower = bar;
                hud.doubleTapPowerBar = e.CreateObject("Fill", &bar.transform()).AddComponent<engine::Image>();
                bar.SetActive(false);
                hud.doubleTapSpriteAnim = e.CreateObject("UnicornSparkle", &root.transform());
                hud.doubleTapSpriteAnim->SetActive(false);
                hud.pausePanel = e.CreateObject("PausePanel", &root.transform());
                hud.pausePanel->SetActive(false);
                engine::GameObject& badge = e.CreateObject("UnicornBadge", &root.transform());
                hud.numberofUnicornIcon = badge;
                hud.unicronPurchaseNo = e.CreateObject("Count", &badge.transform()).AddComponent<engine::Text>();
                badge.SetActive(false);
                // On the HUD, so a double tap anywhere else never spends a charge.
                root.AddComponent<DoubleTapScript>();
            }};
}

}  // namespace content
