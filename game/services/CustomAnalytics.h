#pragma once

#include <string>

// Usage events of the game, forwarded at once to the engine's analytics service; without
// one they go nowhere. Only the name of an event carries information.
class CustomAnalytics {
public:
    CustomAnalytics() = delete;

    static void logDesignEvent(const std::string& eventName);
    static void logLevelStarted(const std::string& levelNo);
    static void logLevelFailed(const std::string& levelNo);
    static void logLevelCompleted(const std::string& levelNo);
    static void spent_virtual_currency(const std::string& currency, int amount);
    static void earn_virtual_currency(const std::string& currency, int amount);
    static void upgrade_item(const std::string& name, const std::string& details);
};
