/*
 * Turns game moments into named analytics events and hands them to the engine's service. Events
 * made of a name alone go through Send, while the currency and item events look the service up
 * themselves because they pass extra values. The lookup is repeated for each event, so an event
 * sent before the engine exists is dropped and later ones still get through.
 */
#include "game/services/CustomAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"

namespace {

// Null both when no engine exists and when it has no analytics service, so callers test just one
// pointer.
engine::AnalyticsService* Service() {
    return engine::Engine::exists() ? engine::Engine::current().TryService<engine::AnalyticsService>() : nullptr;
}

void Send(const std::string& eventName) {
    if (engine::AnalyticsService* service = Service()) service->LogEvent(eventName);
}

}  // namespace

void CustomAnalytics::logDesignEvent(const std::string& eventName) { Send(eventName); }
// The level becomes part of the event name: "12" is logged as level_started_12.
void CustomAnalytics::logLevelStarted(const std::string& levelNo) { Send("level_started_" + levelNo); }
void CustomAnalytics::logLevelFailed(const std::string& levelNo) { Send("level_failed_" + levelNo); }
void CustomAnalytics::logLevelCompleted(const std::string& levelNo) { Send("level_completed_" + levelNo); }

void CustomAnalytics::spent_virtual_currency(const std::string& currency, int amount) {
    if (engine::AnalyticsService* service = Service()) service->LogEvent("spend_virtual_currency", currency, amount);
}

void CustomAnalytics::earn_virtual_currency(const std::string& currency, int amount) {
    if (engine::AnalyticsService* service = Service()) service->LogEvent("earn_virtual_currency", currency, amount);
}

void CustomAnalytics::upgrade_item(const std::string& name, const std::string& details) {
    if (engine::AnalyticsService* service = Service()) service->LogEvent("item_updrade", name, details);
}
