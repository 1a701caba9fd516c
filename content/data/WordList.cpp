/*
 * Loads the daily words in file order and stops at the first one the letter slots could not show.
 */
#include "content/data/WordList.h"

#include <algorithm>
#include <stdexcept>

#include "content/data/DataFiles.h"

namespace content {

std::vector<std::string> ReadWordList() {
    std::vector<std::string> words;
    ReadData("words.json", [&](const nlohmann::json& data) {
        for (const auto& entry : data.at("words")) {
            std::string word = entry.get<std::string>();
            // An empty word passes this test, since all_of is true for an empty range; the length
            // check below turns it away.
            const bool capitals = std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            if (!capitals || word.size() < kShortestWord || word.size() > kLongestWord) {
                throw std::runtime_error("word '" + word + "' must be 3 to 7 capital letters");
            }
            words.push_back(std::move(word));
        }
        if (words.empty()) throw std::runtime_error("words needs at least one word");
    });
    return words;
}

}  // namespace content
