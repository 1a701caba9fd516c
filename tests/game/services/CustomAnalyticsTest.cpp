/*
 * Checks the exact event that each analytics function sends, and that the same functions are
 * harmless when nobody is there to receive it. A recorder takes the place of the real service and
 * keeps the events for comparison.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "game/services/CustomAnalytics.h"

namespace {

using engine::AnalyticsEvent;

class CustomAnalyticsTest : public ::testing::Test {
protected:
    CustomAnalyticsTest() { engine.Provide<engine::AnalyticsService>(recorder); }

    // Declared before the engine so that it is destroyed after it; the engine is given this object
    // to use as its service.
    engine::AnalyticsRecorder recorder;
    engine::Engine engine;
};

TEST_F(CustomAnalyticsTest, EachOperationSendsItsEventNameAndParameter) {
    // An event holds a name, a parameter name and a value, which may be empty, a number or a text.
    // Level functions put the level into the name: "12" gives "level_completed_12".
    const struct {
        std::function<void()> call;
        AnalyticsEvent sent;
    } cases[] = {
        {[] { CustomAnalytics::logDesignEvent("Restart_3"); }, {"Restart_3", "", {}}},
        {[] { CustomAnalytics::logLevelStarted("7"); }, {"level_started_7", "", {}}},
        {[] { CustomAnalytics::logLevelFailed("7"); }, {"level_failed_7", "", {}}},
        {[] { CustomAnalytics::logLevelCompleted("12"); }, {"level_completed_12", "", {}}},
        {[] { CustomAnalytics::spent_virtual_currency("coins", 500); }, {"spend_virtual_currency", "coins", 500}},
        {[] { CustomAnalytics::earn_virtual_currency("unicorns", 2); }, {"earn_virtual_currency", "unicorns", 2}},
        {[] { CustomAnalytics::upgrade_item("MagnetTime", "level 4"); },
         {"item_updrade", "MagnetTime", std::string("level 4")}},
    };
    for (const auto& c : cases) {
        const std::size_t before = recorder.events().size();
        c.call();
        // Exactly one event must be added. Stopping here otherwise keeps the next line from
        // comparing an event left by an earlier case.
        ASSERT_EQ(recorder.events().size(), before + 1) << c.sent.name;
        EXPECT_EQ(recorder.events().back(), c.sent);
    }
}

// Uses no fixture, because the fixture would provide a service. The first call runs without an
// engine, the later ones with an engine that has no analytics service.
TEST(CustomAnalyticsWithoutService, CallsDoNothingWithOrWithoutAnEngine) {
    EXPECT_NO_THROW(CustomAnalytics::logDesignEvent("Home"));
    engine::Engine engine;
    EXPECT_NO_THROW({
        CustomAnalytics::logDesignEvent("Home");
        CustomAnalytics::spent_virtual_currency("coins", 1);
        CustomAnalytics::upgrade_item("Flying", "2");
    });
}

}  // namespace
