#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WebFetch.h"

namespace engine {

// How long a request may take and how much it may bring.
struct WebLimits {
    long connectMilliseconds = 3000;
    long totalMilliseconds = 5000;
    std::size_t maxBytes = 64 * 1024;
};

class CurlLibrary;

// Texts over http and https with libcurl, one worker thread per request. Redirects may
// only lead to http or https; a slow or silent server gives up after the timeouts and an
// answer larger than the limit is a failure, never a truncated text, as is one that is not
// text (another type, or bytes that are not UTF-8). libcurl, with the TLS libraries it
// brings, is loaded at the first request: most sessions fetch nothing. Where it cannot be
// loaded, that is logged once and every request fails with the reason.
class CurlWebFetch : public WebFetch {
public:
    using Limits = WebLimits;
    static constexpr const char* kLibrary = "libcurl.so.4";

    explicit CurlWebFetch(std::function<bool()> reachable = DefaultRouteUp, Limits limits = Limits(),
                          std::string library = kLibrary);
    // Cancels what is still running and waits for the workers, which notice within a moment.
    ~CurlWebFetch() override;
    CurlWebFetch(const CurlWebFetch&) = delete;
    CurlWebFetch& operator=(const CurlWebFetch&) = delete;

    bool Reachable() const override { return reachable_(); }
    std::shared_ptr<WebReply> GetText(const std::string& url) override;

private:
    struct Worker {
        std::shared_ptr<WebReply> reply;
        std::thread thread;
    };
    void JoinFinished();

    std::function<bool()> reachable_;
    Limits limits_;
    std::string library_;
    std::unique_ptr<CurlLibrary> curl_;  // loaded at the first request
    std::vector<Worker> workers_;  // joined before the library goes
};

}  // namespace engine
