#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace app {

// Wall-clock times of frames, in milliseconds, with their median and 99th percentile.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Reserve(std::size_t frames) { milliseconds_.reserve(frames); }
    void Add(Clock::time_point start, Clock::time_point end) {
        milliseconds_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    bool empty() const { return milliseconds_.empty(); }
    std::size_t size() const { return milliseconds_.size(); }
    // 0 when nothing was timed.
    double Percentile(double fraction) const;
    double median() const { return Percentile(0.5); }
    double p99() const { return Percentile(0.99); }

private:
    std::vector<double> milliseconds_;
};

}  // namespace app
