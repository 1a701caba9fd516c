#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

// Wall-clock times of frames, in milliseconds, with their median and 99th percentile. A long
// run keeps an even sample of at most kKept frames, so the log stays small however long it runs.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kKept = std::size_t{1} << 17;

    void Reserve(std::size_t frames) { milliseconds_.reserve(std::min(frames, kKept)); }
    void Add(Clock::time_point start, Clock::time_point end) {
        const double milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
        ++timed_;
        if (milliseconds_.size() < kKept) {
            milliseconds_.push_back(milliseconds);
            return;
        }
        // Reservoir sampling: every frame so far has the same chance to be among those kept.
        sampler_ = sampler_ * 6364136223846793005ull + 1442695040888963407ull;
        const std::uint64_t slot = (sampler_ >> 11) % timed_;
        if (slot < kKept) milliseconds_[slot] = milliseconds;
    }
    bool empty() const { return milliseconds_.empty(); }
    // Frames timed, kept or not.
    std::size_t size() const { return static_cast<std::size_t>(timed_); }
    // 0 when nothing was timed.
    double Percentile(double fraction) const;
    double median() const { return Percentile(0.5); }
    double p99() const { return Percentile(0.99); }

private:
    std::vector<double> milliseconds_;
    std::uint64_t timed_ = 0;
    std::uint64_t sampler_ = 1;
};

}  // namespace app
