#pragma once

#include <string>
#include <vector>

#include "content/data/DataField.h"

namespace content {

// The shortest and longest words the letter slots are built for.
inline constexpr std::size_t kShortestWord = 3;
inline constexpr std::size_t kLongestWord = 7;

// The daily words of content/data/words.json, in order: capitals A to Z, 3 to 7 letters each.
std::vector<std::string> ReadWordList(const DataField& table);

}  // namespace content
