#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace engine {

// The answer to one text request. A worker fills it in; the game reads it on the main
// thread once done() says so (for example from a WaitUntil), so no frame ever waits.
class WebReply {
public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done().
    bool ok() const { return ok_; }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }

    // The worker's side: set the result once, then the flag.
    void Finish(bool ok, std::string text, std::string error);
    // Asks the worker to give up; a cancelled reply ends as a failure.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    bool ok_ = false;
    std::string text_;
    std::string error_;
};

// Fetches short texts over the web (http and https only) without blocking the frame.
class WebFetch {
public:
    virtual ~WebFetch() = default;
    // Whether the device looks connected at all; cheap, asked before a fetch.
    virtual bool Reachable() const = 0;
    virtual std::shared_ptr<WebReply> GetText(const std::string& url) = 0;
};

// No network: headless runs and tests.
class NullWebFetch : public WebFetch {
public:
    bool Reachable() const override { return false; }
    std::shared_ptr<WebReply> GetText(const std::string& url) override;
};

// True when a network interface other than loopback is up and a default route exists.
bool DefaultRouteUp();

}  // namespace engine
