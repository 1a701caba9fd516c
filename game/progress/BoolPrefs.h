#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Booleans and boolean arrays over the int preferences. The key names are stored data:
//   entry K:        int under "Tallyhold:bool:" + K, 1 true, 0 false
//   array K, n:     length under "Quillbox:Bool:L:" + K; element i is the entry "Quillbox:Bool:" + K + i
class BoolPrefs {
public:
    static void SetBool(const std::string& name, bool value);
    // An absent entry gives the fallback; a stored 1 is true, anything else false.
    static bool GetBool(const std::string& name, bool fallback = false);
    // Writing a shorter array leaves the higher entries stored; the length hides them.
    static void SetBoolArray(const std::string& name, const std::vector<bool>& values);
    // A stored length above `maxLength` is damaged: the array is read as `maxLength` long,
    // with one log line, instead of allocating and reading millions of entries.
    static std::vector<bool> GetBoolArray(const std::string& name, std::size_t maxLength = kMaxArrayLength);

    // More than any array the game keeps (a day's letters, the characters).
    static constexpr std::size_t kMaxArrayLength = 64;
};
