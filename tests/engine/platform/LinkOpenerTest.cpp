/*
 * Feeds a table of addresses to a link opener and checks which ones get as far as Launch. Launch
 * is overridden to record the address, so no browser starts. Each row gets a new opener and a new
 * log capture, which keeps its counts apart from the other rows. An accepted address must be
 * launched once and log nothing, while a refused one must launch nothing and log one line.
 */
#include "engine/platform/LinkOpener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Counts what reaches the desktop's side.
class CountingOpener : public engine::LinkOpener {
public:
    std::vector<std::string> launched;

protected:
    bool Launch(const std::string& url) override {
        launched.push_back(url);
        return true;
    }
};

TEST(LinkOpener, OnlyWebLinksReachTheDesktopAndEveryOtherIsRefusedWithOneLine) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The row with the scheme in capitals must open, so the scheme has to be compared without
    // regard to case.
    const std::vector<Case> cases{
        {"https://lanedash.test/privacy", true},
        {"HTTP://lanedash.test/store", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@lanedash.test", false},
        {"https:/one-slash", false},
        {"https:///etc/passwd", false},  // no host: the opener would read a local path
        {"https://:443/store", false},
        {"https://someone@/store", false},
        {"http://?q=1", false},
        {"https://lanedash.test:8080/store?id=1#top", true},
        {"https://someone@lanedash.test/store", true},
        {"https://[2001:db8::1]/store", true},
        {"https://lanedash.test:port/store", false},
        {"https://lanedash.test/a b", false},         // a second argument for an opener
        {"https://lanedash.test/\n--flag", false},  // a new line
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture log;
        CountingOpener opener;
        EXPECT_EQ(opener.Open(c.url), c.opens);
        EXPECT_EQ(opener.launched.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(opener.opened(), opener.launched);
        EXPECT_EQ(log.lines().size(), c.opens ? 0u : 1u);
    }
}

}  // namespace
