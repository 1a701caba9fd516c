#pragma once

#include <string>

// The links the game opens, set from the data at start.
struct GameLinks {
    std::string privacyPolicy;    // the privacy policy page
    std::string privacyText;      // the policy as plain text, shown by the consent screen
    std::string storePage;        // the game's store page, where players rate it
    std::string moreGamesPrefix;  // a game's id is appended, percent-encoded

    static GameLinks current;
};

// Opens a link through the platform's opener; without one (tests) nothing opens.
void OpenLink(const std::string& url);
// The more-games prefix with the id appended, percent-encoded.
std::string MoreGamesLink(const std::string& id);
