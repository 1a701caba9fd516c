/*
 * Checks how engine::CutShort limits text by bytes while keeping UTF-8 characters whole.
 */
#include "engine/core/Log.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Text exactly at the limit stays as it is; the count in brackets is the length of the whole text,
// not of the part removed.
TEST(LogTest, CutShortKeepsShortTextAndCutsLongTextAtACharacter) {
    const struct {
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {"PlayButton", 10, "PlayButton"},
        {"PlayButtons", 10, "PlayButton... (11 bytes)"},
        {"", 0, ""},
        {std::string(1000, 'N'), 3, "NNN... (1000 bytes)"},
        {"ab\xC3\xA9z", 3, "ab... (5 bytes)"},  // not half of the two bytes of "é"
        {"ab\xC3\xA9z", 4, "ab\xC3\xA9... (5 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(engine::CutShort(c.text, c.most), c.shown);
    }
}

}  // namespace
