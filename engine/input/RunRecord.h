#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

// Everything a deterministic run needs to be played again exactly: how it was set up, the
// stored values it started from, every frame time and everything fed to it with the frame
// it came before. Commands are the game's own inputs that skip the input system (a swipe
// sent straight to the runner); they are given during the frame they are stamped with.
struct RunRecord {
    struct Input {
        std::uint32_t frame = 0;  // frames begun before the event was fed
        InputEvent event;
        bool operator==(const Input&) const = default;
    };
    struct Command {
        std::uint32_t frame = 0;  // the frame it was given in, from 0
        int code = 0;
        bool operator==(const Command&) const = default;
    };

    std::string version;                       // of the game that recorded it
    std::map<std::string, std::string> setup;  // the game's own facts: seed, options, outcome
    std::map<std::string, PreferenceValue> preferences;  // as stored when the run began
    std::vector<double> frames;                // frame times in seconds, in order
    std::vector<Input> inputs;                 // in the order fed
    std::vector<Command> commands;             // in the order given

    bool operator==(const RunRecord&) const = default;
};

// A measured frame time to the whole microsecond, which the record keeps in a byte or two.
double WholeMicroseconds(double seconds);

// The checksum a record's bytes end with, of all the bytes before it.
std::uint64_t RunRecordChecksum(const std::uint8_t* data, std::size_t size);

// What every record starts with: its kind and the layout's number.
inline constexpr std::uint8_t kRunRecordMagic[] = {'L', 'D', 'R', 'R', 1};

// The record as bytes, ending in a checksum of all before it.
std::vector<std::uint8_t> EncodeRunRecord(const RunRecord& record);

// Why bytes are no record the game can play.
enum class RunRecordProblem { None, NotARecord, Damaged, OtherVersion };

struct DecodedRunRecord {
    std::optional<RunRecord> record;  // set only when there is no problem
    RunRecordProblem problem = RunRecordProblem::None;
    std::string message;  // one line for the person, empty when there is no problem
};

// Checks the checksum first, so a damaged version is called damage; then that the version is
// `version`; then reads the rest, refusing any count or value past what the bytes hold.
DecodedRunRecord DecodeRunRecord(const std::vector<std::uint8_t>& bytes, const std::string& version);

}  // namespace engine
