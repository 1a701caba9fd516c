/*
 * Turns the kept number and today's date into day counts, so that dates compare correctly across
 * month and year ends, and hands the outcome back as a Step without storing anything itself.
 */
#include "game/challenge/LatestDay.h"

#include <chrono>
#include <optional>

namespace {

namespace chrono = std::chrono;

chrono::year_month_day Date(int year, int month, int day) {
    return {chrono::year{year}, chrono::month{static_cast<unsigned>(month)}, chrono::day{static_cast<unsigned>(day)}};
}

// Years of four digits at most, as the clock gives them.
std::optional<chrono::sys_days> Decode(int stored) {
    if (stored <= 0 || stored > 99991231) return std::nullopt;
    // 20270103 splits into 2027, 1 and 3. 20270231 splits just as well but fails ok() below and
    // counts as no date.
    const chrono::year_month_day date = Date(stored / 10000, stored / 100 % 100, stored % 100);
    if (!date.ok()) return std::nullopt;
    return chrono::sys_days{date};
}

}  // namespace

int LatestDay::Encode(const engine::LocalTime& day) { return day.year * 10000 + day.month * 100 + day.day; }

LatestDay::Step LatestDay::Advance(const engine::LocalTime& today, int stored, bool mayDropAhead) {
    const std::optional<chrono::sys_days> seen = Decode(stored);
    const chrono::sys_days now{Date(today.year, today.month, today.day)};
    if (!seen || now > *seen) return {true, Encode(today), false};
    // With today 20270103, a kept 20270110 is 7 days ahead and stays; 20270111 is 8 ahead and
    // gives way to today if dropping is allowed.
    if (mayDropAhead && (*seen - now).count() > kTrustedDaysAhead) return {false, Encode(today), true};
    return {false, stored, false};
}
