#include "engine/ui/LineBreaks.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

namespace {

using Lines = std::vector<std::string>;

// One unit a character, whatever its bytes: line lengths read as character counts.
float Characters(std::string_view text) {
    float count = 0.0f;
    for (std::size_t at = 0; at < text.size(); at = engine::NextCharacter(text, at)) ++count;
    return count;
}

TEST(LineBreaks, BreaksAtSpacesAndInsideWordsTooLongForALine) {
    const struct {
        const char* name;
        std::string text;
        float width;
        Lines lines;
    } cases[] = {
        {"fits on one line", "We never sell data.", 40.0f, {"We never sell data."}},
        {"at the last space that fits", "We never sell individual data.", 14.0f, {"We never sell", "individual", "data."}},
        {"a line exactly as wide as the width", "abcd efgh", 4.0f, {"abcd", "efgh"}},
        {"runs of spaces fold into one break", "one   two \t three", 9.0f, {"one two", "three"}},
        {"a word wider than a line is cut", "see abcdefghij", 4.0f, {"see", "abcd", "efgh", "ij"}},
        {"the text's own line ends stay", "Title\n\nFirst line.\n\n", 20.0f, {"Title", "", "First line.", ""}},
        {"a line end at the very end starts no line", "Title\n", 20.0f, {"Title"}},
        {"nothing but a line end", "\n", 20.0f, {""}},
        {"a Windows line end is no character", "one\r\ntwo", 20.0f, {"one", "two"}},
        {"characters of several bytes are never split", "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC", 2.0f,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xE2\x82\xAC", "\xE2\x82\xAC"}},
        {"narrower than one character: one a line", "abc", 0.5f, {"a", "b", "c"}},
        {"nothing", "", 10.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::BreakLines(c.text, c.width, Characters), c.lines);
    }
}

// 60,000 characters without a space, as a careless server might send: every line full but
// the last, nothing lost, and the characters measured in all a few times the text, not once
// more for every line cut off.
TEST(LineBreaks, AWordOfSixtyThousandCharactersFillsWholeLines) {
    const std::string word(60000, 'x');
    double measured = 0.0;
    const Lines lines = engine::BreakLines(word, 37.0f, [&](std::string_view text) {
        measured += Characters(text);
        return Characters(text);
    });
    ASSERT_EQ(lines.size(), (60000u + 36u) / 37u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].size(), 37u) << "line " << i;
        }
        joined += lines[i];
    }
    EXPECT_EQ(joined, word);
    EXPECT_LT(measured, 20.0 * 60000.0);
}

}  // namespace
