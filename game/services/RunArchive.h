#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What keeps the record of the run being played and shows kept ones again; the program
// provides it as an engine service (none: runs are kept without records and cannot be watched).
class RunArchive {
public:
    virtual ~RunArchive() = default;
    // The record of what was played so far, ending with this frame, with the score and coins
    // it ends on; empty when the run is not recorded.
    virtual std::vector<std::uint8_t> RecordSoFar() = 0;
    // Plays a record after this frame in place of the game, which comes back to the main menu.
    virtual void Watch(const std::vector<std::uint8_t>& record) = 0;
    // Writes a record to a file of its own; its path, or empty with `error` set.
    virtual std::string Export(const std::vector<std::uint8_t>& record, const std::string& name, std::string& error) = 0;
};

// The engine's archive, or null.
RunArchive* FindRunArchive();
