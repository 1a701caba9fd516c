#pragma once

#include <optional>

enum class RunnerCommand { Jump, Roll };

// A jump or roll asked for while the runner could not take it (in the air), kept for a
// moment so that one asked just before a landing is carried out on landing.
class LandingBuffer {
public:
    // Keeps `command` in place of any kept before.
    void Ask(RunnerCommand command, double now);
    void Clear() { command_.reset(); }
    // The kept command if it was asked at most `window` seconds ago; the buffer is empty after.
    std::optional<RunnerCommand> Take(double now, double window);

private:
    std::optional<RunnerCommand> command_;
    double askedAt_ = 0.0;
};
