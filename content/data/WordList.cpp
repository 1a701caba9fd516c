/*
 * Turns a table's words into a list, keeping their order and checking each one.
 */
#include "content/data/WordList.h"

#include <algorithm>

namespace content {

std::vector<std::string> ReadWordList(const DataField& table) {
    std::vector<std::string> words;
    for (const DataField& entry : table["words"].Items(1)) {
        std::string word = entry.Text(kShortestWord, kLongestWord);
        // An empty word would pass this test, so the length range given to Text matters.
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            entry.Fail("must be capital letters A to Z, not " + word);
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace content
