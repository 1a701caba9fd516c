/*
 * Filters links by scheme and characters before a subclass's Launch sees them, and remembers those
 * that were launched. Open runs IsWebLink first, so Launch is reached only with an accepted link.
 */
#include "engine/platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool LinkOpener::IsWebLink(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow, and nothing that a terminal or opener could read as a second argument.
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//") return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("link refused, only http and https open: " + url.substr(0, 200));
        return false;
    }
    // A failed launch is not recorded.
    if (!Launch(url)) return false;
    opened_.push_back(url);
    return true;
}

}  // namespace engine
