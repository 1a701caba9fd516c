/*
 * Stores booleans as ints, and arrays as a length entry plus one boolean entry for each element.
 * Elements go through SetBool and GetBool, so they carry both key prefixes.
 */
#include "game/progress/BoolPrefs.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Lies outside the 0 and 1 that SetBool writes, which tells a missing entry from a stored false.
constexpr int kAbsent = 2;

std::string EntryKey(const std::string& name) { return "Tallyhold:bool:" + name; }
std::string LengthKey(const std::string& name) { return "Quillbox:Bool:L:" + name; }
// Element 3 of "X" ends up under "Tallyhold:bool:Quillbox:Bool:X3" once EntryKey has added its
// part.
std::string ElementName(const std::string& name, std::size_t index) {
    return "Quillbox:Bool:" + name + std::to_string(index);
}

}  // namespace

void BoolPrefs::SetBool(const std::string& name, bool value) { PlayerPrefs::SetInt(EntryKey(name), value ? 1 : 0); }

bool BoolPrefs::GetBool(const std::string& name, bool fallback) {
    const int stored = PlayerPrefs::GetInt(EntryKey(name), kAbsent);
    if (stored == kAbsent) return fallback;
    return stored == 1;
}

void BoolPrefs::SetBoolArray(const std::string& name, const std::vector<bool>& values) {
    // The length and every entry in one commit: a kill part-way would mix two arrays.
    PlayerPrefs::Transaction whole;
    PlayerPrefs::SetInt(LengthKey(name), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) SetBool(ElementName(name, i), values[i]);
}

std::vector<bool> BoolPrefs::GetBoolArray(const std::string& name, std::size_t maxLength) {
    // A damaged negative length reads as an empty array.
    std::size_t length = static_cast<std::size_t>(std::max(0, PlayerPrefs::GetInt(LengthKey(name), 0)));
    // Capped before the vector is made, so a damaged length costs neither the memory nor the
    // reads.
    if (length > maxLength) {
        engine::Log::Warning("stored array " + name + " claims " + std::to_string(length) + " entries; reading " +
                             std::to_string(maxLength));
        length = maxLength;
    }
    std::vector<bool> values(length);
    // An element missing from the store reads as false, and the array keeps its length.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = GetBool(ElementName(name, i), false);
    return values;
}
