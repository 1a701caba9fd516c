/*
 * Finds percentiles by nearest rank on a sorted copy, so the result is always a time that was
 * really measured.
 */
#include "harness/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace app {

double FrameTimes::Percentile(double fraction) const {
    if (milliseconds_.empty()) return 0.0;
    std::vector<double> sorted = milliseconds_;
    std::sort(sorted.begin(), sorted.end());
    // Five samples at 0.5 give rank 3, index 2. A rank of at least 1 keeps the subtraction below
    // from wrapping.
    const double rank = std::ceil(fraction * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace app
