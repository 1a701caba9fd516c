#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"
#include "harness/HumanPlayer.h"

namespace app {

// A preference stored before the game starts (--set-int, --set-float, --set-string).
struct PresetPreference {
    enum class Type { Int, Float, String };
    Type type;
    std::string key;
    std::string value;
};

struct Options {
    bool headless = false;
    bool play = false;  // start the run at once, on the game scene
    bool autopilot = false;  // the built-in player plays the runs
    bool autopilotIdle = false;  // it only watches and counts: a baseline to compare it with
    std::optional<HumanTraits> human;  // it plays as a person would, for balancing
    bool god = false;  // a test switch: hurdles never end the run
    std::uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    bool dtGiven = false;  // a windowed run steps by dt instead of the measured frame time
    double seconds = 10.0;
    std::string dataDir;  // empty until main puts the user's data folder in
    std::string inputFile;
    std::string reportFile;
    std::string recordFile;  // the record of the run played is written here at the end
    std::string replayFile;  // a record to play instead of taking input
    bool replaying = false;  // set up from a record: nothing is written to the data folder
    bool replayedAutopilot = false;  // the replayed run was played by the autopilot, whose place its swipes take
    std::vector<PresetPreference> presets;
    std::string ads;  // house-ad settings over the data's, such as "fill=1,delay=0.5"
    std::optional<engine::LocalTime> clock;  // the local time the game starts at; none: the machine's
    bool help = false;
    bool version = false;

    // Windowed runs.
    struct Screenshot {
        double seconds;
        std::string file;
    };
    std::vector<Screenshot> screenshots;  // in the order given
    std::uint64_t benchRenderFrames = 0;  // 0: play instead of measuring
    bool offline = false;                 // no text is fetched from the web
    bool benchStartup = false;  // quit after the first frame and a reload, printing their times
    double benchPaceSeconds = 0.0;  // 0: play; else print the frame rate and CPU use over this long
    int width = 540;                      // of the window
    int height = 960;
};

// One flag of the command line. The parser, --help and the manual page all read this table.
struct OptionRow {
    std::string_view name;      // such as "--seed"
    std::string_view alias;     // another spelling, such as "-h"; empty for none
    std::string_view argument;  // the words that follow the flag, such as "SECONDS FILE"; empty for a switch
    std::string_view range;     // what its first word takes, said as "needs <range>"; empty when any text does
    std::string_view help;
    // Takes the argument's words; false on a value it cannot use, with `error` set when
    // "needs <range>" would not say enough.
    bool (*take)(Options& options, std::string_view flag, std::span<const std::string> words, std::string& error);
};

std::span<const OptionRow> OptionTable();

// The list --help prints, one row of the table after another.
std::string Usage();

// Parses the command line; on a mistake returns nothing and sets error to one clear line.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace app
