#include "game/flow/BackKey.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace BackKey {

namespace {

// Names end like this on every screen's way out: "BackButton", "MissionsCloseButton",
// "ExitNoButton" (stay), "LoadingNoThanksButton", "No2xButton".
constexpr std::array<std::string_view, 4> kEndings = {"BackButton", "CloseButton", "NoButton", "NoThanksButton"};
// The free-coins popup has no close of its own: its coins are stored before it shows, so the
// back key takes its collect, which shows them arrive and closes it. On the tracking consent
// screen it declines, which asks again next time.
constexpr std::array<std::string_view, 5> kNames = {"No2xButton", "ResumeButton", "PauseButton", "CollectCoinsButton",
                                                     "ConsentDeclineButton"};

}  // namespace

bool IsBackButton(std::string_view name) {
    for (std::string_view ending : kEndings) {
        if (name.ends_with(ending)) return true;
    }
    for (std::string_view exact : kNames) {
        if (name == exact) return true;
    }
    return false;
}

bool PressBackButton(engine::Engine& engine) {
    engine::UiSystem* ui = engine.TryService<engine::UiSystem>();
    return ui && ui->PressTopmostPressable(IsBackButton);
}

}  // namespace BackKey
