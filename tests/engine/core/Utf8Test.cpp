/*
 * Checks the two UTF-8 helpers: IsUtf8, which judges a whole string, and NextCharacter, which
 * gives the byte index where the next character starts.
 */
#include "engine/core/Utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The literal after \x80 is split because a hex escape would otherwise take in the following b as
// another digit.
TEST(Utf8, TellsWellFormedTextFromOtherBytes) {
    const struct {
        const char* name;
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        {"plain ASCII", "We never sell data.", true},
        {"accents and symbols", "Caf\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x8E\xAE", true},
        {"nothing", "", true},
        {"a lone continuation byte", "a\x80" "b", false},
        {"a lead byte cut off at the end", "caf\xC3", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a byte never used", "\xFF", false},
        {"Latin-1 rather than UTF-8", "caf\xE9 ol\xE9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::IsUtf8(c.bytes), c.wellFormed);
    }
}

TEST(Utf8, StepsOverWholeCharactersAndOverABadByteAlone) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE\xFF" "b";
    std::vector<std::size_t> starts;
    // Characters of 1, 2, 3 and 4 bytes start at 0, 1, 3 and 6; the bad byte at 10 counts as one
    // step.
    for (std::size_t at = 0; at < text.size(); at = engine::NextCharacter(text, at)) starts.push_back(at);
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 3, 6, 10, 11}));
    // At the end the index stays put instead of running past the text.
    EXPECT_EQ(engine::NextCharacter(text, text.size()), text.size());
    EXPECT_EQ(engine::NextCharacter("\xE2\x82", 0), 1u) << "a character cut short is one bad byte at a time";
}

}  // namespace
