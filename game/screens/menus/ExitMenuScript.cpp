#include "game/screens/menus/ExitMenuScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/flow/MenuManager.h"
#include "game/screens/menus/SoundManager.h"

namespace {
constexpr float kCloseSeconds = 1.0f;
}

void ExitMenuScript::Start() { popupReverseAnimation = GetComponent<engine::Animation>(); }

void ExitMenuScript::ExitYesCallBack() {
    if (auto* quit = engine::Engine::current().TryService<ApplicationQuit>()) {
        quit->requested = true;
    } else {
        engine::Log::Info("ExitMenuScript: quit asked, but nothing here can end the program");
    }
}

void ExitMenuScript::ExitNoCallBack() {
    popupReverseAnimation->Play("PopupClose");
    Invoke(&ExitMenuScript::DisablePopup, kCloseSeconds);
    SoundManager::Instance()->PlayPopupSound();
}

// The prompt is a popup over the main menu: popping it leaves the stack as it was before.
void ExitMenuScript::DisablePopup() { MenuManager::Instance()->PopMenu(); }
