#pragma once

#include <cstddef>

#include "app/RunnerSwipe.h"
#include "engine/core/Engine.h"
#include "engine/input/RunRecord.h"

namespace app {

// Records a run as it is played: the loop gives every frame time before running the frame,
// the input system tells every event fed to it, swipes come as its engine's SwipeKeeper. Owned
// by the engine it records, as a service, so the handlers it leaves there end with it.
class RunTape : public SwipeKeeper {
public:
    // Starts with the stored values the run starts from and the game's facts of its setup.
    RunTape(engine::Engine& engine, engine::RunRecord start);
    RunTape(const RunTape&) = delete;
    RunTape& operator=(const RunTape&) = delete;

    // Past this (two hours at 60 frames a second) a session is no longer recorded, so the
    // tape's memory stays bounded however long the game runs.
    static constexpr std::size_t kMostFrames = 2 * 60 * 60 * 60;

    // Before running a frame.
    void AddFrame(double seconds);
    // The tape ran out: what it holds no longer tells the whole run.
    bool full() const { return full_; }
    void AddSwipe(RunnerSwipe swipe) override;
    // A fact of the run's outcome or setup.
    void Note(const std::string& key, const std::string& value) { record_.setup[key] = value; }
    const engine::RunRecord& record() const { return record_; }
    // Frames before the last scene load: what a watcher of the run being played need not see.
    std::size_t framesBeforeScene() const { return framesBeforeScene_; }

private:
    engine::RunRecord record_;
    std::size_t framesBeforeScene_ = 0;
    bool full_ = false;
};

}  // namespace app
