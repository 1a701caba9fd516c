#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// A local calendar date and time of day, with no time zone attached.
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month
    int hour = 0;
    int minute = 0;
    int second = 0;

    int DayOfYear() const;  // 1 to 366
    // Read in the process's time zone: 1 to 86400, up to 90000 on a day the clocks go back.
    int SecondsToMidnight() const;
    // The same clock `seconds` later, over midnights and year ends.
    LocalTime Plus(long long seconds) const;
    std::string ToString() const;  // "2026-12-23T13:20:45"
    bool operator==(const LocalTime&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS" naming a real date and time of day; nothing for anything else.
std::optional<LocalTime> ParseLocalTime(const std::string& text);

// Where the game reads the local date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
public:
    LocalTime Now() const override;
};

// A clock set to a start that runs on with the seconds `elapsed` reports, so a headless
// run or a test sees the same times every run.
class SetClock : public Clock {
public:
    SetClock(LocalTime start, std::function<double()> elapsed);
    LocalTime Now() const override;
    void Set(LocalTime start);

private:
    LocalTime start_;
    std::function<double()> elapsed_;
    double startedAt_ = 0.0;
};

}  // namespace engine
