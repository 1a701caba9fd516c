#pragma once

namespace engine {

// Deadlines that hold frames to a steady rate, in seconds on any steady clock. Each
// deadline is one period after the one before, so a frame that ends early waits and one
// that ends a little late is made up by the next; a frame later than a whole period starts
// the count again from its own end, so no burst of fast frames follows a stall.
class FramePacer {
public:
    // Rates outside 1 to 1000 frames a second (an unknown one reads as 0) become 60.
    explicit FramePacer(double framesPerSecond);

    double period() const { return period_; }
    // When the frame that was presented at `now` is over and the next may begin: never
    // before `now`, and at once after the first frame.
    double Deadline(double now);

private:
    double period_;
    double last_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
