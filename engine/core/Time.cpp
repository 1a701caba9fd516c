/*
 * Gives game code the running engine's clock, with seconds and scale narrowed to float, and lets
 * scaled time be held. During a hold timeScale is 0 and heldScale_ keeps the game's own scale,
 * which scale() reports and SetScale changes.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& state() { return Engine::current().time(); }
}  // namespace

void TimeState::Hold() {
    // A second Hold would save the 0 as the game's scale, and Release would then leave time
    // stopped.
    if (held_) return;
    heldScale_ = timeScale;
    timeScale = 0.0;
    held_ = true;
}

void TimeState::Release() {
    if (!held_) return;
    held_ = false;
    timeScale = heldScale_;
}

void TimeState::SetScale(double scale) {
    (held_ ? heldScale_ : timeScale) = std::max(0.0, scale);
}

float Time::time() { return static_cast<float>(state().time); }
float Time::deltaTime() {
    const TimeState& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(state().scale()); }
void Time::SetTimeScale(float scale) { Engine::current().time().SetScale(scale); }
std::uint64_t Time::frameCount() { return state().frameCount; }

}  // namespace engine
