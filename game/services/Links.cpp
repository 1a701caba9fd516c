/*
 * Opens URLs through the platform and builds the more-games link from an id. MoreGamesLink reads
 * the shared GameLinks::current, so its prefix must be set before the call.
 */
#include "game/services/Links.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"

GameLinks GameLinks::current;

void OpenLink(const std::string& url) {
    if (!engine::Engine::exists()) return;
    if (engine::LinkOpener* opener = engine::Engine::current().TryService<engine::LinkOpener>()) opener->Open(url);
}

std::string MoreGamesLink(const std::string& id) {
    std::string encoded;
    // Taken as unsigned so that bytes above 127 stay positive and format as two digits: a space
    // becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char c : id) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                                c == '_' || c == '.' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return GameLinks::current.moreGamesPrefix + encoded;
}
