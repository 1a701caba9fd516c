#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
const TimeState& state() { return Engine::current().time(); }
}  // namespace

float Time::time() { return static_cast<float>(state().time); }
float Time::deltaTime() {
    const TimeState& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(state().timeScale); }
void Time::SetTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return state().frameCount; }

}  // namespace engine
