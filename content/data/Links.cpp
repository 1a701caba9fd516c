/*
 * Reads the game's links, letting through only text that LinkOpener accepts as a web link.
 */
#include "content/data/Links.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"

namespace content {

GameLinks ReadLinks(const DataField& table) {
    const auto web = [&](const char* key) {
        // The field is kept beside its text so that a rejected link is reported under its own key.
        const DataField field = table[key];
        std::string url = field.Text(1, 2000);
        if (!engine::LinkOpener::IsWebLink(url)) field.Fail("must be an http(s) link to a host, not " + engine::CutShort(url));
        return url;
    };
    GameLinks links;
    links.privacyPolicy = web("privacyPolicy");
    links.privacyText = web("privacyText");
    links.storePage = web("storePage");
    links.moreGamesPrefix = web("moreGamesPrefix");
    return links;
}

}  // namespace content
