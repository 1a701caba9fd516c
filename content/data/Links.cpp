/*
 * Fills the game's links from data, sending each through the same check so that one bad entry
 * stops the whole read.
 */
#include "content/data/Links.h"

#include <stdexcept>

#include "content/data/DataFiles.h"
#include "engine/platform/LinkOpener.h"

namespace content {

GameLinks ReadLinks() {
    GameLinks links;
    ReadData("links.json", [&](const nlohmann::json& data) {
        // Takes the key rather than the value, so the error can say which entry is wrong.
        const auto web = [&](const char* key) {
            std::string url = data.at(key).get<std::string>();
            if (!engine::LinkOpener::IsWebLink(url)) throw std::runtime_error(std::string(key) + " must be an http(s) link");
            return url;
        };
        links.privacyPolicy = web("privacyPolicy");
        links.privacyText = web("privacyText");
        links.storePage = web("storePage");
        // The prefix has to pass as a web link on its own.
        links.moreGamesPrefix = web("moreGamesPrefix");
    });
    return links;
}

}  // namespace content
