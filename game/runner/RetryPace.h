#pragma once

#include <cstddef>

// The pace of a try after a tutorial rewind. A person who reacted too late the first time
// would miss again at the same pace, rewind after rewind: the failed stretch is replayed at
// half the pace of the failed try, no slower than kSlowest, until the runner is past the
// spot of the hit. Then the pace of the track comes back: the last one the track asked for
// through SetTrackPace. A pace set any other way (a resume) ends the slowed replay at once.
class RetryPace {
public:
    // Below the 0.4 the tutorial's cues already slow to, so a replay gives a slow player more time.
    static constexpr float kSlowest = 0.25f;
    // The row a hit came from is behind the runner this long after it is reached again.
    static constexpr float kPastTheHitSeconds = 0.6f;

    // A rewind has carried the runner back over `rewoundSteps` physics steps of a try run at
    // `triedScale`: the replay starts slowed.
    void Begin(float triedScale, std::size_t rewoundSteps);
    // One physics step of running.
    void Step();
    // The track's own pace (a tutorial lesson's), kept for after a slowed replay.
    void SetTrackPace(float scale);
    bool slowed() const { return stepsLeft_ > 0; }

private:
    float trackScale_ = 1.0f;
    float slowScale_ = 1.0f;
    std::size_t stepsLeft_ = 0;
};
