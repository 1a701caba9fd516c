#include "engine/platform/WebFetch.h"

#include <fstream>
#include <sstream>

namespace engine {

void WebReply::Finish(bool ok, std::string text, std::string error) {
    ok_ = ok;
    text_ = std::move(text);
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

std::shared_ptr<WebReply> NullWebFetch::GetText(const std::string& url) {
    auto reply = std::make_shared<WebReply>();
    reply->Finish(false, {}, "no network for " + url);
    return reply;
}

// The kernel's routing table: a line whose destination is 00000000 on an interface other
// than lo is a default route. Reading it costs a small file read, no packet.
bool DefaultRouteUp() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // the heading
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface, destination;
        if (fields >> interface >> destination && destination == "00000000" && interface != "lo") return true;
    }
    return false;
}

}  // namespace engine
