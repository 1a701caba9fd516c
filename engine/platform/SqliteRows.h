#pragma once

#include "engine/platform/PreferencesStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine::sqlite {

std::string ColumnText(sqlite3_stmt* statement, int column);
// A preference value from a column: an integer that fits an int, a real that fits a float,
// or text. Anything else gives nothing.
std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column);

// What a read-only look at a store file can read: for a file that cannot be written, or a
// damaged one, whose good pages are read from both ends of the key order so one bad page
// loses only the keys on it. Empty when nothing can be read. The file is left as it is.
struct ReadableKeys {
    std::map<std::string, PreferenceValue> values;
    std::string problem;  // Why reading stopped early, empty when it read to the end.
};
ReadableKeys ReadReadableKeys(const std::filesystem::path& file);

}  // namespace engine::sqlite
