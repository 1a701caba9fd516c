#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Booleans and boolean arrays over the int preferences. The key names are stored data:
//   entry K:        int under "Tallyhold:bool:" + K, 1 true, 0 false
//   array K, n:     length under "Quillbox:Bool:L:" + K; element i is the entry "Quillbox:Bool:" + K + i
class BoolPrefs {
public:
    // The longest array read back: a damaged length above it would stall the game reading
    // entries that were never written.
    static constexpr std::size_t kMaxArrayLength = 1024;

    static void SetBool(const std::string& name, bool value);
    // An absent entry gives the fallback; a stored 1 is true, anything else false.
    static bool GetBool(const std::string& name, bool fallback = false);
    // Writing a shorter array leaves the higher entries stored; the length hides them.
    static void SetBoolArray(const std::string& name, const std::vector<bool>& values);
    // A stored length below 0 reads as empty, one above kMaxArrayLength as that many, logged.
    static std::vector<bool> GetBoolArray(const std::string& name);
};
