/*
 * Looks for settings already registered with the current engine before adding a default set, so
 * existing changes are kept.
 */
#include "engine/render/RenderSettings.h"

#include <memory>

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    Engine& engine = Engine::current();
    if (auto* settings = engine.TryService<RenderSettings>()) return *settings;
    return engine.AddSystem(std::make_unique<RenderSettings>());
}

}  // namespace engine
