/*
 * Drives the shared render settings from the theme the platform manager names. Start takes that
 * theme's look at once, so the run doesn't open with a fade, and Update then closes part of the
 * remaining difference each frame.
 */
#include "content/track/ThemeSky.h"

#include <algorithm>

#include "content/track/Themes.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "game/track/PlatformManager.h"

namespace content {
namespace {

Theme CurrentTheme() { return static_cast<Theme>(std::clamp(PlatformManager::whichHurdleGenerate, 0, 3)); }

}  // namespace

void ThemeSky::Start() {
    auto& look = engine::RenderSettings::current();
    const Theme theme = CurrentTheme();
    const ThemeLight light = LightOf(theme);
    look.skyColor = look.fogColor = SkyColor(theme);
    look.lightColor = light.sun;
    look.ambientLight = light.sky;
    look.lightDirection = light.direction;
}

void ThemeSky::Update() {
    auto& look = engine::RenderSettings::current();
    // At 60 frames a second and 2 seconds this is about 0.008, so some 63 percent of a change is
    // done after 2 seconds. The cap keeps a long frame from overshooting.
    const float step = std::min(1.0f, engine::Time::unscaledDeltaTime() / secondsToChange);
    const Theme theme = CurrentTheme();
    const ThemeLight light = LightOf(theme);
    look.skyColor = look.fogColor = glm::mix(look.skyColor, SkyColor(theme), step);
    look.lightColor = glm::mix(look.lightColor, light.sun, step);
    look.ambientLight = glm::mix(look.ambientLight, light.sky, step);
    look.lightDirection = glm::mix(look.lightDirection, light.direction, step);
}

}  // namespace content
