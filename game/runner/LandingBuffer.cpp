/*
 * Holds at most one command with its time; Take empties the buffer even when the command has
 * expired.
 */
#include "game/runner/LandingBuffer.h"

void LandingBuffer::Ask(RunnerCommand command, double now) {
    command_ = command;
    askedAt_ = now;
}

std::optional<RunnerCommand> LandingBuffer::Take(double now, double window) {
    const std::optional<RunnerCommand> kept = command_;
    command_.reset();
    if (!kept || now - askedAt_ > window) return std::nullopt;
    return kept;
}
