/*
 * Builds a run record from three streams that share the frame count as their clock: frame times,
 * input events and swipes. An input event is stamped with the number of frames so far, a swipe
 * with the index of the last one. Once AddFrame refuses a frame at the limit, none of the three
 * grows.
 */
#include "app/RunTape.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace app {

RunTape::RunTape(engine::Engine& engine, engine::RunRecord start) : record_(std::move(start)) {
    engine.Service<engine::InputSystem>().fed.Add([this](const engine::InputEvent& event) {
        if (!full_) record_.inputs.push_back({static_cast<std::uint32_t>(record_.frames.size()), event});
    });
    engine.Provide<SwipeKeeper>(*this);
    engine.sceneLoaded.Add([this](const std::string&) { framesBeforeScene_ = record_.frames.size(); });
}

void RunTape::AddFrame(double seconds) {
    if (record_.frames.size() >= kMostFrames) {
        if (!full_) engine::Log::Warning("run record: the session passed two hours and is no longer recorded");
        full_ = true;
        return;
    }
    record_.frames.push_back(seconds);
}

void RunTape::AddSwipe(RunnerSwipe swipe) {
    if (full_) return;
    // Given during the frame last added; one before any frame cannot be played back.
    if (record_.frames.empty()) {
        engine::Log::Warning("run record: a swipe before the first frame is not kept");
        return;
    }
    // With three frames added, a swipe gets 2, while an input event would get 3.
    record_.commands.push_back({static_cast<std::uint32_t>(record_.frames.size() - 1), static_cast<int>(swipe)});
}

}  // namespace app
