/*
 * Fetches texts from a small HTTP server in the test and checks the reply that comes back. GetText
 * returns a shared reply at once; a worker settles it later, so the tests poll done before they
 * read ok, text or error. Requests refused up front, for their scheme or for want of the library,
 * are already done when GetText returns. Destroying the fetcher joins the worker, which settles a
 * request still waiting.
 */
#include "engine/platform/CurlWebFetch.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LocalHttpServer.h"

namespace {

using Mode = LocalHttpServer::Mode;

// Waits on the test's thread, as a frame loop would poll, with a bound against a hang.
void AwaitDone(const engine::WebReply& reply) {
    // 2000 polls of 5 ms bound the wait to about ten seconds. It returns without a failure when
    // they run out, so the caller checks done itself.
    for (int polls = 0; polls < 2000 && !reply.done(); ++polls) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

struct FetchCase {
    std::string name;
    Mode mode;
    std::string served;
    bool ok;
    std::string text;
    std::string reason = {};  // found in the error of a failure
};

std::string Served(const std::string& type, const std::string& body) {
    // A whole response for Mode::Raw. The length counts bytes, not characters: the UTF-8 case
    // below has 6 characters in 9 bytes.
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(CurlWebFetch, ATextArrivesOnlyOverHttpWithinItsLimits) {
    // The text with a zero byte is given its length, 5, since a plain literal would end at the
    // zero.
    const std::vector<FetchCase> cases{
        {"a plain answer", Mode::Answer, "line one\nline two", true, "line one\nline two"},
        {"exactly the size limit", Mode::Answer, std::string(1024, 'x'), true, std::string(1024, 'x')},
        {"one byte over the limit", Mode::Answer, std::string(1025, 'x'), false, "", "larger than 1024 bytes"},
        {"text in UTF-8 with its charset", Mode::Raw, Served("text/plain; charset=utf-8", "Caf\xC3\xA9 \xE2\x82\xAC"),
         true, "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"a picture", Mode::Raw, Served("image/png", "\x89PNG\r\n"), false, "", "image/png, not text"},
        {"bytes that are not UTF-8", Mode::Answer, "caf\xE9 \xFF\xFE", false, "", "not UTF-8 text"},
        {"a text with a zero byte", Mode::Answer, std::string("ab\0cd", 5), false, "", "not UTF-8 text"},
        {"an error status", Mode::Raw, "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nConnection: close\r\n\r\nno!", false, ""},
        {"a redirect to a file", Mode::Raw,
         "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false, ""},
        {"a server that never answers", Mode::Silent, "", false, ""},
    };
    // One fetcher serves the cases in turn, so a failure must not spoil the next request. The
    // silent server's case needs the request to give up within the ten seconds AwaitDone polls.
    engine::CurlWebFetch web([] { return true; }, engine::WebLimits{1000, 1500, 1024});
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.mode, c.served);
        const std::shared_ptr<engine::WebReply> reply = web.GetText(server.url());
        AwaitDone(*reply);
        ASSERT_TRUE(reply->done());
        EXPECT_EQ(reply->ok(), c.ok) << reply->error();
        EXPECT_EQ(reply->text(), c.text);
        if (!c.ok) {
            EXPECT_FALSE(reply->error().empty());
            EXPECT_NE(reply->error().find(c.reason), std::string::npos) << reply->error();
        }
    }
}

TEST(CurlWebFetch, OtherSchemesAreRefusedWithoutARequest) {
    engine::CurlWebFetch web([] { return true; });
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/policy.txt", "gopher://127.0.0.1/", "policy.txt"}) {
        SCOPED_TRACE(url);
        const std::shared_ptr<engine::WebReply> reply = web.GetText(url);
        EXPECT_TRUE(reply->done());  // at once: no worker was started
        EXPECT_FALSE(reply->ok());
    }
}

TEST(CurlWebFetch, WithoutAUsableLibraryEveryRequestFailsWithTheReason) {
    struct Case {
        const char* library;
        const char* reason;
    };
    LocalHttpServer server(Mode::Answer, "never fetched");
    // The second name is a real library without curl's functions: it loads, and the lookup of
    // curl_global_init fails.
    for (const Case c : {Case{"libcurl-not-here.so.9", "libcurl cannot be loaded (libcurl-not-here.so.9"},
                         Case{"libm.so.6", "libcurl has no curl_global_init"}}) {
        SCOPED_TRACE(c.library);
        engine::CurlWebFetch web([] { return true; }, engine::WebLimits{}, c.library);
        // A second request must give the same reason as the first.
        for (int request = 0; request < 2; ++request) {
            const std::shared_ptr<engine::WebReply> reply = web.GetText(server.url());
            EXPECT_TRUE(reply->done());  // at once: no worker was started
            EXPECT_FALSE(reply->ok());
            EXPECT_NE(reply->error().find(c.reason), std::string::npos) << reply->error();
        }
    }
}

TEST(CurlWebFetch, ClosingItSettlesAWaitingRequest) {
    LocalHttpServer server(Mode::Silent, "");
    // Declared outside the block so that it can be read after the fetcher is gone.
    std::shared_ptr<engine::WebReply> reply;
    {
        engine::CurlWebFetch web([] { return true; }, engine::WebLimits{60000, 60000, 1024});
        reply = web.GetText(server.url());
    }
    // The worker was joined, so the reply is settled as a failure.
    EXPECT_TRUE(reply->done());
    EXPECT_FALSE(reply->ok());
}

}  // namespace
