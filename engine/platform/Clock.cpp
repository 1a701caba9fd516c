/*
 * Does calendar arithmetic on local dates and times, parses and prints them, and supplies the two
 * clocks that produce them. Dates go through std::chrono day counts, which know nothing of time
 * zones; mktime is used just where real elapsed seconds matter. SetClock builds on
 * LocalTime::Plus, adding the whole seconds its elapsed source has moved since the last start.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <algorithm>
#include <utility>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr long long kSecondsPerDay = 86400;

chrono::year_month_day Date(int year, int month, int day) {
    return chrono::year_month_day{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                  chrono::day{static_cast<unsigned>(day)}};
}
chrono::year_month_day Date(const LocalTime& t) { return Date(t.year, t.month, t.day); }

// The moment a local date and time names in the process's time zone, or -1.
std::time_t SinceEpoch(const LocalTime& t) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;  // whichever the zone had then
    return std::mktime(&local);
}

}  // namespace

int LocalTime::DayOfYear() const {
    const chrono::sys_days date{Date(*this)};
    const chrono::sys_days newYear{Date(year, 1, 1)};
    // The difference is 0 on January 1, hence the 1 added: March 1, 2024 is 60 days after New Year
    // and gives 61.
    return static_cast<int>((date - newYear).count()) + 1;
}

int LocalTime::SecondsToMidnight() const {
    // At 22:30:00 this is 86400 - 81000 = 5400, and adding it with Plus lands on 00:00:00 of the
    // next day. It is the answer itself on a day without a clock change.
    const int clockSecondsLeft = static_cast<int>(kSecondsPerDay) - (hour * 3600 + minute * 60 + second);
    // Through the time zone's calendar, so days when the clocks change count 23 or 25 hours.
    const std::time_t now = SinceEpoch(*this);
    const std::time_t midnight = SinceEpoch(Plus(clockSecondsLeft));
    if (now == -1 || midnight == -1) return clockSecondsLeft;  // outside what mktime can place
    return static_cast<int>(midnight - now);
}

LocalTime LocalTime::Plus(long long seconds) const {
    const long long days = chrono::sys_days{Date(*this)}.time_since_epoch().count();
    const long long total = days * kSecondsPerDay + hour * 3600 + minute * 60 + second + seconds;
    // Division in C++ rounds toward zero, so negative totals are shifted to round down instead.
    // One second before 1970 has total -1: newDays is -86400 / 86400 = -1 and inDay is 86399,
    // which reads 23:59:59 on December 31, 1969. This keeps inDay within 0 to 86399.
    const long long newDays = total >= 0 ? total / kSecondsPerDay : (total - kSecondsPerDay + 1) / kSecondsPerDay;
    const long long inDay = total - newDays * kSecondsPerDay;
    const chrono::year_month_day date{chrono::sys_days{chrono::days{newDays}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(inDay / 3600),
            static_cast<int>(inDay / 60 % 60),
            static_cast<int>(inDay % 60)};
}

std::string LocalTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
    // Digits where the pattern has 'd', the separators exactly; sscanf alone would take signs and spaces.
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    // The length check also keeps the indexing below within the text.
    if (text.size() != kPattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return std::nullopt;
    }
    LocalTime t;
    // The loop has proved that digits stand in each field, so all six conversions succeed and no
    // sign can make a value negative.
    std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
    // ok() knows month lengths and leap years, so February 30 is turned down; year 0000 is refused
    // separately.
    const bool realDate = t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && Date(t).ok();
    const bool realTime = t.hour < 24 && t.minute < 60 && t.second < 60;
    if (!realDate || !realTime) return std::nullopt;
    return t;
}

LocalTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second can read as 60; holding it at 59 keeps the time within what ParseLocalTime
    // accepts.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)};
}

// The elapsed source is read once here, so it must be callable, and it need not start at 0.
SetClock::SetClock(LocalTime start, std::function<double()> elapsed)
    : start_(start), elapsed_(std::move(elapsed)), startedAt_(elapsed_()) {}

// Rounds down to whole seconds: a start of 13:20:45 with 2.9 seconds gone reads 13:20:47.
LocalTime SetClock::Now() const { return start_.Plus(static_cast<long long>(std::floor(elapsed_() - startedAt_))); }

void SetClock::Set(LocalTime start) {
    start_ = start;
    // Taking a new base makes the clock read exactly the new start now, without the time already
    // run.
    startedAt_ = elapsed_();
}

}  // namespace engine
