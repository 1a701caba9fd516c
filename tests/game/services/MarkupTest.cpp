/*
 * Feeds sample policy texts to LooksLikeMarkup to pin the line between plain prose, which must
 * come back false, and web pages, which must come back true.
 */
#include "game/services/Markup.h"

#include <gtest/gtest.h>

namespace {

// Tag names used as ordinary words, such as head, and angle brackets around an address, before a
// number or in an arrow must not count as tags.
TEST(Markup, PlainPolicySentencesAreTextWhateverWordsTheyUse) {
    for (const char* plain : {
             "We never sell individual data. Read ahead.",
             "This description explains each element of what we store and why.",
             "The head of our privacy team answers within 30 days; our scripts run on your device only.",
             "Contact us at <privacy@lanedash.example> or write to <your name>, 1 Lane Street.",
             "Players under 13 < 16 in some countries: 1 < 2, and we <3 fair play.",
             "Divided into sections: a) what we collect, b) how long we keep it.",
             "Use the arrow keys -> and <- to read on.",
         }) {
        SCOPED_TRACE(plain);
        EXPECT_FALSE(LooksLikeMarkup(plain));
    }
}

// One tag is enough, whether it opens, closes, closes itself or is a comment, and it may come
// after plain text.
TEST(Markup, WebPagesAreMarkupInAnyCase) {
    for (const char* page : {
             "<!DOCTYPE html><html><head><title>Privacy</title></head><body>We care.</body></html>",
             "<html lang=\"en\">Privacy</html>",
             "<HEAD>", "<Div class=\"policy\">We care.</Div>",
             "Privacy policy\n<script src=\"tracker.js\"></script>",
             "We care.<br/>Really.",
             "We care.</p>",
             "<p>We care.</p>",
             "<!-- a comment left by a page builder --> We care.",
             "<meta charset=\"utf-8\">We care.",
             "<style>\nbody { color: red }\n</style>",
         }) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(LooksLikeMarkup(page));
    }
}

}  // namespace
