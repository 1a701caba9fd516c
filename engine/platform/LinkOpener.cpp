#include "engine/platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The part after "//" up to the path: [user@]host[:port]. Without a host an opener takes
// what follows for a path on this machine ("https:///etc/passwd").
bool HasHost(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    return !host.empty() && (port.empty() || Digits(port.substr(1)));
}

}  // namespace

bool LinkOpener::IsWebLink(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow, and nothing that a terminal or opener could read as a second argument.
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    if (!HasHost(rest.substr(2, rest.find_first_of("/?#", 2) - 2))) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("link refused, only http and https open: " + CutShort(url, 200));
        return false;
    }
    if (!Launch(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace engine
