/*
 * Checks local times as text, as days of the year and as seconds left until midnight, then a clock
 * that starts at a chosen moment and runs on by a source of seconds. The midnight tests put the
 * process in a named time zone first, because the result depends on when that zone changes its
 * clocks.
 */
#include "engine/platform/Clock.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::LocalTime;

// Puts the process in a time zone while it lives, then back in the one it had.
class InTimeZone {
public:
    explicit InTimeZone(const std::string& zone) {
        // Copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone.c_str(), 1);
        tzset();
    }
    ~InTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // Unset and empty differ to the C library: unset means the system's zone, empty means
            // UTC.
            unsetenv("TZ");
        }
        tzset();
    }
    InTimeZone(const InTimeZone&) = delete;
    InTimeZone& operator=(const InTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(Clock, ParsesOnlyRealLocalDatesAndTimes) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-12-23T13:20:45", true},  {"2028-02-29T00:00:00", true},  {"2026-02-29T10:00:00", false},
        {"2026-13-01T10:00:00", false}, {"2026-12-23T24:00:00", false}, {"2026-12-23T13:60:00", false},
        {"2026-12-23 13:20:45", false}, {"2026-12-23T13:20", false},    {"+026-12-23T13:20:45", false},
        {"2026-12-23T13:20:45Z", false}, {"", false},                   {"0000-01-01T00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = engine::ParseLocalTime(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(parsed->ToString(), c.text);
        }
    }
}

TEST(Clock, DaysOfTheYearAndTheTimeLeftUntilMidnight) {
    // UTC has no clock changes, so a day is 86400 seconds: 13:20:45 is second 48045, which leaves
    // 38355. 1 March 2028 is day 31 + 29 + 1 = 61.
    const InTimeZone utc("UTC");
    const struct {
        LocalTime at;
        int dayOfYear;
        int secondsToMidnight;
    } cases[] = {
        {{2026, 1, 1, 0, 0, 0}, 1, 86400},       {{2026, 12, 23, 13, 20, 45}, 357, 38355},
        {{2026, 12, 31, 23, 59, 59}, 365, 1},    {{2028, 12, 31, 12, 0, 0}, 366, 43200},
        {{2028, 3, 1, 13, 55, 5}, 61, 36295},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToString());
        EXPECT_EQ(c.at.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.at.SecondsToMidnight(), c.secondsToMidnight);
    }
}

// Days when the clocks go forward have 23 hours, days when they go back 25.
TEST(Clock, TheTimeLeftUntilMidnightFollowsTheDaysWhenTheClocksChange) {
    constexpr int kHour = 3600;
    // From 01:30 an ordinary day has 22.5 hours left. On 28 March in Berlin 02:00 jumps to 03:00,
    // leaving 21.5; on 31 October an hour repeats, leaving 23.5. Times after the change count as
    // on an ordinary day.
    const struct {
        const char* zone;
        LocalTime at;
        int secondsToMidnight;
    } cases[] = {
        {"Europe/Berlin", {2027, 3, 28, 1, 30, 0}, 21 * kHour + 1800},
        {"Europe/Berlin", {2027, 3, 28, 3, 30, 0}, 20 * kHour + 1800},
        {"Europe/Berlin", {2027, 10, 31, 1, 30, 0}, 23 * kHour + 1800},
        {"Europe/Berlin", {2027, 10, 31, 23, 59, 59}, 1},
        {"Europe/Berlin", {2027, 6, 15, 1, 30, 0}, 22 * kHour + 1800},
        {"America/New_York", {2027, 3, 14, 1, 30, 0}, 21 * kHour + 1800},
        {"America/New_York", {2027, 11, 7, 0, 30, 0}, 24 * kHour + 1800},
        {"America/New_York", {2027, 11, 7, 12, 0, 0}, 12 * kHour},
        {"America/New_York", {2027, 6, 15, 0, 30, 0}, 23 * kHour + 1800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.at.ToString());
        // An unknown zone name would quietly act as UTC and give wrong counts instead of a clear
        // failure.
        ASSERT_TRUE(std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) << "needs tzdata";
        const InTimeZone zone(c.zone);
        EXPECT_EQ(c.at.SecondsToMidnight(), c.secondsToMidnight);
    }
}

TEST(Clock, ASetClockRunsOnFromItsStartOverMidnightAndTheYearEnd) {
    double seconds = 0.0;
    engine::SetClock clock({2026, 12, 31, 23, 59, 58}, [&] { return seconds; });
    EXPECT_EQ(clock.Now().ToString(), "2026-12-31T23:59:58");
    // Part seconds are dropped, so 1.9 seconds moves the clock by one.
    seconds = 1.9;
    EXPECT_EQ(clock.Now().ToString(), "2026-12-31T23:59:59");
    seconds = 2.0;
    EXPECT_EQ(clock.Now().ToString(), "2027-01-01T00:00:00");
    EXPECT_EQ(clock.Now().DayOfYear(), 1);
    clock.Set({2026, 3, 1, 0, 0, 0});
    // Set was called when the source read 2.0, so the clock counts from there and exactly two days
    // have passed.
    seconds = 2.0 + 86400.0 * 2;
    EXPECT_EQ(clock.Now().ToString(), "2026-03-03T00:00:00");
    EXPECT_EQ(LocalTime({2026, 3, 1, 0, 0, 0}).Plus(-1).ToString(), "2026-02-28T23:59:59");
}

}  // namespace
