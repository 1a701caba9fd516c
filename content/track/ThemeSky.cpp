#include "content/track/ThemeSky.h"

#include <algorithm>

#include "content/track/Themes.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/track/PlatformManager.h"

namespace content {
namespace {

glm::vec4 CurrentThemeSky() {
    const int theme = std::clamp(PlatformManager::whichHurdleGenerate, 0, 3);
    return SkyColor(static_cast<Theme>(theme));
}

}  // namespace

void ThemeSky::Start() {
    auto& look = engine::RenderSettings::current();
    look.skyColor = look.fogColor = CurrentThemeSky();
}

void ThemeSky::Update() {
    auto& look = engine::RenderSettings::current();
    const float step = std::min(1.0f, engine::Time::unscaledDeltaTime() / secondsToChange);
    look.skyColor = look.fogColor = glm::mix(look.skyColor, CurrentThemeSky(), step);
}

}  // namespace content
