#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/RunRecord.h"

namespace app {

// Plays a record into an engine set up as its run was: the loop takes each frame time from
// it, which feeds the events due before that frame; the swipes come from ReplaySwipes during
// the frame, where the recording's came from.
class RunReplay {
public:
    explicit RunReplay(engine::RunRecord record) : record_(std::move(record)) {}

    const engine::RunRecord& record() const { return record_; }
    bool finished() const { return nextFrame_ >= record_.frames.size(); }
    std::size_t framesPlayed() const { return nextFrame_; }
    double secondsPlayed() const { return secondsPlayed_; }
    double secondsInAll() const;
    // The first frame worth watching: the record's earlier ones lead up to the run (a start,
    // menus, earlier runs). 0 when the record does not say.
    std::size_t shownFrom() const;
    // Feeds the events due before the next frame and gives its time. Only while not finished.
    double BeginFrame(engine::InputSystem& input);
    // The swipes of the frame running.
    void GiveSwipes();

private:
    engine::RunRecord record_;
    std::size_t nextFrame_ = 0;
    std::size_t nextInput_ = 0;
    std::size_t nextCommand_ = 0;
    double secondsPlayed_ = 0.0;
};

class ReplaySwipes : public engine::Behaviour {
public:
    RunReplay* replay = nullptr;

protected:
    void Update() override {
        if (replay) replay->GiveSwipes();
    }
};

}  // namespace app
