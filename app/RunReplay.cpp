/*
 * Gives a recorded run back through three cursors that only move forward, over frames, input
 * events and swipes. BeginFrame has to come first in a frame, since it moves the frame cursor by
 * which GiveSwipes judges what is due.
 */
#include "app/RunReplay.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "engine/input/Input.h"
#include "game/runner/PlayerScript.h"
#include "harness/SwipeSender.h"

namespace app {

double RunReplay::secondsInAll() const {
    return std::accumulate(record_.frames.begin(), record_.frames.end(), 0.0);
}

std::size_t RunReplay::shownFrom() const {
    const auto found = record_.setup.find("shown_from");
    if (found == record_.setup.end()) return 0;
    std::size_t frame = 0;
    const std::string& text = found->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frame);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    // Text that is not wholly a number has already given 0; a number past the end is cut to the
    // frame count.
    return std::min(frame, record_.frames.size());
}

double RunReplay::BeginFrame(engine::InputSystem& input) {
    const auto& inputs = record_.inputs;
    for (; nextInput_ < inputs.size() && inputs[nextInput_].frame <= nextFrame_; ++nextInput_) {
        input.Feed(inputs[nextInput_].event);
    }
    // at() throws once the frames have run out, so finished() must be checked first.
    const double seconds = record_.frames.at(nextFrame_++);
    secondsPlayed_ += seconds;
    return seconds;
}

void RunReplay::GiveSwipes() {
    // While frame 5 runs, nextFrame_ is already 6, so commands marked 5 or lower are due.
    const auto& commands = record_.commands;
    // The frame running is the one last begun.
    for (; nextCommand_ < commands.size() && commands[nextCommand_].frame + 1 <= nextFrame_; ++nextCommand_) {
        const int code = commands[nextCommand_].code;
        const engine::Ref<PlayerScript> runner = PlayerScript::instance;
        // A command with no runner or an unknown code is dropped, not kept for later.
        if (runner && code >= static_cast<int>(RunnerSwipe::Up) && code <= static_cast<int>(RunnerSwipe::Right)) {
            SendRunnerSwipe(*runner, static_cast<RunnerSwipe>(code));
        }
    }
}

}  // namespace app
