/*
 * Looks up the archive service anew on each call, caching nothing.
 */
#include "game/services/RunArchive.h"

#include "engine/core/Engine.h"

RunArchive* FindRunArchive() {
    return engine::Engine::exists() ? engine::Engine::current().TryService<RunArchive>() : nullptr;
}
