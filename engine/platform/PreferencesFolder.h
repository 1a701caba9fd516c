#pragma once

#include "engine/platform/PreferencesStore.h"

#include <filesystem>
#include <memory>

namespace engine {

// Opens folder/"prefs.sqlite", creating the folder when needed. A damaged file is moved
// aside with its journal companions and a fresh one takes its place; either way one error
// line says what happened. Returns null when no file can be used at all, meaning the
// preferences live in memory for this run.
std::unique_ptr<PreferencesBackend> OpenPreferencesFolder(const std::filesystem::path& folder);

}  // namespace engine
