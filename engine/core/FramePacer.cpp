/*
 * Spaces frame deadlines one period apart, carrying the last one from call to call.
 */
#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(1.0 / (framesPerSecond >= 1.0 && framesPerSecond <= 1000.0 ? framesPerSecond : 60.0)) {}

double FramePacer::Deadline(double now) {
    const double next = last_ + period_;
    // With period 0.1 and last_ 1.0, a now of 1.15 keeps 1.1, while 1.25 restarts from 1.25.
    last_ = !started_ || now > next + period_ ? now : next;
    started_ = true;
    return std::max(last_, now);
}

}  // namespace engine
