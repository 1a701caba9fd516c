/*
 * Looks the clock up anew on each call, so one provided later takes effect at once.
 */
#include "game/services/LocalClock.h"

#include "engine/core/Engine.h"

engine::LocalTime LocalNow() {
    if (engine::Engine::exists()) {
        if (const engine::Clock* clock = engine::Engine::current().TryService<engine::Clock>()) return clock->Now();
    }
    return engine::SystemClock().Now();
}
