#pragma once

#include "engine/platform/PreferencesStore.h"

#include <filesystem>
#include <memory>

namespace engine {

// Opens folder/"prefs.sqlite", creating the folder when needed. A damaged file gives every
// key it still can, over its last backup's, then is moved aside with its journal companions
// and a fresh one with those keys takes its place; either way one error line says what
// happened. A folder that cannot be written gives a backend that shows what is stored and
// keeps nothing. Returns null when no file can be used at all, meaning the preferences
// live in memory for this run.
// The tables are kept beside the preferences; a damaged file gives back none of their rows.
std::unique_ptr<PreferencesBackend> OpenPreferencesFolder(const std::filesystem::path& folder,
                                                          const std::vector<RowTable>& tables = {});

}  // namespace engine
