/*
 * Turns the command line into an Options value, driven by one table of flags. ParseOptions looks
 * up each flag's row, counts the words it needs from the row's argument text and hands them to the
 * row's take function, which checks and stores them. Rules that join several flags are tested
 * after the loop, so the order of flags does not matter to them. Usage prints the same table, so a
 * new row reaches both the parser and the help. The first mistake ends parsing with one message
 * and no options.
 */
#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/HouseAdMediation.h"

namespace app {
namespace {

// Outside these a run either steps nothing, takes no frame or cannot hold its frame log.
constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 1.0;
constexpr double kMostFrames = 1e8;  // about 19 days at 60 frames a second
constexpr std::uint64_t kMostBenchFrames = 1000000;
constexpr int kLargestSide = 8192;  // beyond what a GL driver gives a window
// This limit and those above are written out again as text in kTable, and the frame limit also in
// ParseOptions' message, so a changed number must be changed there too.
constexpr float kSlowestReaction = 5.0f;

// std::stod throws on text without a number or out of range, and stops quietly at the first
// character it cannot use. Comparing `used` with the length therefore refuses "1.5x", and isfinite
// refuses "inf" and "nan". `out` may already be written when this returns false, so callers must
// not use it then.
bool ParseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

// std::from_chars skips no blanks and takes no plus sign, and it reports a number too large for
// `Whole` as an error. An unsigned `Whole` also refuses a minus sign. As "12x" stores 12 before
// the end test fails, `out` counts only when this returns true.
template <typename Whole>
bool ParseWhole(std::string_view text, Whole& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides positive whole numbers.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* last = text.data() + text.size();
    const auto [x, ec] = std::from_chars(text.data(), last, width);
    // For "540x960" the first parse stops at the 'x' and the second begins just after it. The test
    // for `last` must come before *x is read, since a lone "540" leaves x at the end of the text.
    if (ec != std::errc() || x == last || (*x != 'x' && *x != 'X')) return false;
    const auto [end, ec2] = std::from_chars(x + 1, last, height);
    return ec2 == std::errc() && end == last && width > 0 && height > 0 && width <= kLargestSide &&
           height <= kLargestSide;
}

// "A,B": two numbers from 0 to `most`.
std::optional<std::pair<float, float>> ParsePair(const std::string& text, float most) {
    const auto comma = text.find(',');
    double first = 0.0;
    double second = 0.0;
    // The split is at the first comma. In "1,2,3" the second half is "2,3", which ParseDouble
    // refuses, so a third number is a mistake and is not dropped.
    if (comma == std::string::npos || !ParseDouble(text.substr(0, comma), first) ||
        !ParseDouble(text.substr(comma + 1), second)) {
        return std::nullopt;
    }
    if (first < 0.0 || second < 0.0 || first > most || second > most) return std::nullopt;
    return std::pair{static_cast<float>(first), static_cast<float>(second)};
}

// Sets one switch of the options; the table names it by its member.
template <bool Options::*Member>
bool Switch(Options& options, std::string_view, std::span<const std::string>, std::string&) {
    options.*Member = true;
    return true;
}

// words[0] exists because ParseOptions passes as many words as the row's argument column names; a
// row that uses this needs one word there. The text is stored unchecked.
template <std::string Options::*Member>
bool Text(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    options.*Member = words[0];
    return true;
}

// Turns the autopilot on as well, so the flag works without --autopilot beside it.
bool TakeAutopilotIdle(Options& options, std::string_view, std::span<const std::string>, std::string&) {
    options.autopilot = true;
    options.autopilotIdle = true;
    return true;
}

bool TakeAutopilotHuman(Options& options, std::string_view, std::span<const std::string>, std::string&) {
    options.autopilot = true;
    // Traits already made by --human-reaction or --human-mistakes are kept, so those flags may
    // stand before or after this one.
    if (!options.human) options.human = HumanTraits{};
    return true;
}

// Sets the traits but does not switch the autopilot on; --autopilot-human does that.
bool TakeHumanReaction(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    const std::optional<std::pair<float, float>> pair = ParsePair(words[0], kSlowestReaction);
    if (!pair || pair->first > pair->second) return false;
    HumanTraits& traits = options.human ? *options.human : options.human.emplace();
    traits.reactionLeast = pair->first;
    traits.reactionMost = pair->second;
    // Moves the most likely time into the new range: with "1,2", a value below 1 becomes 1.
    // std::clamp needs its lower bound not above its upper one, which the refusal of a reversed
    // pair ensures.
    traits.reactionMostLikely = std::clamp(traits.reactionMostLikely, pair->first, pair->second);
    return true;
}

bool TakeHumanMistakes(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    const std::optional<std::pair<float, float>> pair = ParsePair(words[0], 1.0f);
    // The two shares are parts of one whole, so "0.6,0.5" is refused although each number alone is
    // in range.
    if (!pair || pair->first + pair->second > 1.0f) return false;
    HumanTraits& traits = options.human ? *options.human : options.human.emplace();
    traits.wrongGesture = pair->first;
    traits.missedGesture = pair->second;
    return true;
}

bool TakeSeed(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    return ParseWhole(words[0], options.seed);
}

bool TakeDt(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    options.dtGiven = true;
    // The lower bound also keeps the division by dt in ParseOptions away from zero.
    return ParseDouble(words[0], options.dt) && options.dt >= kShortestFrame && options.dt <= kLongestFrame;
}

// No upper limit here, because how long is too long depends on dt, which a later flag may still
// change; ParseOptions checks the frame count at the end.
bool TakeSeconds(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    return ParseDouble(words[0], options.seconds) && options.seconds > 0.0;
}

bool TakeClock(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    options.clock = engine::ParseLocalTime(words[0]);
    return options.clock.has_value();
}

// Takes two words, the time and the file. The shot is added only once its time has passed, and
// repeated flags add to the list.
bool TakeScreenshot(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    Options::Screenshot shot{0.0, words[1]};
    if (!ParseDouble(words[0], shot.seconds) || shot.seconds < 0.0) return false;
    options.screenshots.push_back(std::move(shot));
    return true;
}

bool TakeSize(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    return ParseSize(words[0], options.width, options.height);
}

bool TakeAds(Options& options, std::string_view, std::span<const std::string> words, std::string& error) {
    // The list is tried on throwaway settings just to find mistakes early. The text itself is
    // kept, and AddAds applies it over the settings from the data tables.
    engine::HouseAdSettings check;
    if (!check.Apply(words[0], error)) {
        error = "--ads: " + error;
        return false;
    }
    options.ads = words[0];
    return true;
}

bool TakeBenchRender(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    // Zero is refused because a stored 0 means that no measurement was asked for.
    return ParseWhole(words[0], options.benchRenderFrames) && options.benchRenderFrames > 0 &&
           options.benchRenderFrames <= kMostBenchFrames;
}

bool TakeBenchPace(Options& options, std::string_view, std::span<const std::string> words, std::string&) {
    return ParseDouble(words[0], options.benchPaceSeconds) && options.benchPaceSeconds >= 1.0 &&
           options.benchPaceSeconds <= 3600.0;
}

// KEY=VALUE, the value checked against the preference's type.
template <PresetPreference::Type Type>
bool TakePreset(Options& options, std::string_view flag, std::span<const std::string> words, std::string& error) {
    const std::string& text = words[0];
    // Only the first '=' splits, so "name=a=b" has the key "name" and the value "a=b". An empty
    // key is refused, while an empty value passes for a text preference and fails the number
    // checks below.
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = std::string(flag) + " needs KEY=VALUE, not '" + engine::CutShort(text) + "'";
        return false;
    }
    PresetPreference preset{Type, text.substr(0, eq), text.substr(eq + 1)};
    const std::string said = " for " + engine::CutShort(preset.key) + ", not '" + engine::CutShort(preset.value) + "'";
    int whole = 0;
    double number = 0.0;
    // `whole` is thrown away: the preference stays text, and OpenProgress converts it later with
    // std::stoi. Checking against int here refuses a value too large for that conversion while the
    // flag can still be named.
    if (Type == PresetPreference::Type::Int && !ParseWhole(preset.value, whole)) {
        error = std::string(flag) + " needs a whole number" + said;
        return false;
    }
    // A value such as 1e39 fits a double but lies above the largest float, about 3.4e38, and
    // OpenProgress reads the text with std::stof, which throws on it.
    if (Type == PresetPreference::Type::Float &&
        (!ParseDouble(preset.value, number) || std::abs(number) > std::numeric_limits<float>::max())) {
        error = std::string(flag) + " needs a number a float holds" + said;
        return false;
    }
    options.presets.push_back(std::move(preset));
    return true;
}

// Rows appear in --help in this order. The number of blank-separated words in the argument column
// decides how many words the parser takes, so a space added there changes the parsing. A take
// function that can return false without setting `error` needs a range text, since the message is
// built from it.
constexpr std::array kTable{
    OptionRow{"--headless", "", "", "",
              "run without a window; a fixed frame time and a seeded random source make the run repeatable",
              Switch<&Options::headless>},
    OptionRow{"--play", "", "", "", "start the run at once, as the main menu's Play does", Switch<&Options::play>},
    OptionRow{"--autopilot", "", "", "", "the built-in player plays the runs (with --play, headless or windowed)",
              Switch<&Options::autopilot>},
    OptionRow{"--autopilot-idle", "", "", "", "the built-in player only watches and counts what the runner runs into",
              TakeAutopilotIdle},
    OptionRow{"--autopilot-human", "", "", "",
              "the built-in player plays as a person would: it sees only what is drawn, reacts late and now and "
              "then swipes wrong or not at all",
              TakeAutopilotHuman},
    OptionRow{"--human-reaction", "", "A,B", "two seconds A,B from 0 to 5 with A up to B",
              "its reaction time in seconds, from A to B (default 0.45,0.9)", TakeHumanReaction},
    OptionRow{"--human-mistakes", "", "W,M", "two shares W,M from 0 to 1 that add up to at most 1",
              "its share of wrong and of missed gestures (default 0.03,0.02)", TakeHumanMistakes},
    OptionRow{"--god", "", "", "", "hurdles never end the run (for tests of the track)", Switch<&Options::god>},
    OptionRow{"--seed", "", "N", "a whole number", "seed of the random source (default 1)", TakeSeed},
    OptionRow{"--dt", "", "SECONDS", "a frame time from 0.0001 to 1 seconds",
              "frame time of a headless run (default 1/60); given to a windowed run, it steps by it too instead of "
              "the measured time, so a run repeats exactly",
              TakeDt},
    OptionRow{"--seconds", "", "S", "a positive number of seconds",
              "length of a headless run (default 10); with --dt it must give 1 to 100000000 frames", TakeSeconds},
    OptionRow{"--data-dir", "", "DIR", "",
              "folder of the saved progress (default: $XDG_DATA_HOME/lanedash when that is an absolute path, else "
              "~/.local/share/lanedash; delete it to start afresh)",
              Text<&Options::dataDir>},
    OptionRow{"--input", "", "FILE", "",
              "scripted input: one '<seconds> <event> [arguments]' a line, in a regular file of at most 4 MB",
              Text<&Options::inputFile>},
    OptionRow{"--report", "", "FILE", "", "write a JSON report of a headless run", Text<&Options::reportFile>},
    OptionRow{"--record", "", "FILE", "", "write the record of the run played (seed, frame times, input) to FILE",
              Text<&Options::recordFile>},
    OptionRow{"--replay", "", "FILE", "",
              "play a recorded run again (windowed, or headless with --report); the stored progress is neither read "
              "nor changed",
              Text<&Options::replayFile>},
    OptionRow{"--set-int", "", "KEY=VALUE", "", "store a whole-number preference before the game starts (repeatable)",
              TakePreset<PresetPreference::Type::Int>},
    OptionRow{"--set-float", "", "KEY=VALUE", "", "store a number preference before the game starts (repeatable)",
              TakePreset<PresetPreference::Type::Float>},
    OptionRow{"--set-string", "", "KEY=VALUE", "", "store a text preference before the game starts (repeatable)",
              TakePreset<PresetPreference::Type::String>},
    OptionRow{"--clock", "", "DATE_TIME", "a local date and time as YYYY-MM-DDTHH:MM:SS",
              "the local time the game starts at, as 2026-12-23T13:20:45", TakeClock},
    OptionRow{"--screenshot", "", "SECONDS FILE.png", "a number of seconds",
              "save a PNG picture of the window SECONDS in (repeatable); the run ends after the last one",
              TakeScreenshot},
    OptionRow{"--ads", "", "LIST", "", "house-ad settings, e.g. fill=1,delay=0.5,banner_fail=0,video=5", TakeAds},
    OptionRow{"--size", "", "WxH", "WIDTHxHEIGHT in screen points, each from 1 to 8192",
              "size of the window (default 540x960; a HiDPI screen gives more pixels)", TakeSize},
    OptionRow{"--offline", "", "", "", "fetch nothing from the web: the consent screen shows its built-in text",
              Switch<&Options::offline>},
    OptionRow{"--bench-render", "", "N", "a number of frames from 1 to 1000000",
              "draw a busy scene N frames as fast as possible, then print the frame times", TakeBenchRender},
    OptionRow{"--bench-startup", "", "", "",
              "print the time from process start to the first frame and of a scene reload",
              Switch<&Options::benchStartup>},
    OptionRow{"--bench-pace", "", "SECONDS", "a number of seconds from 1 to 3600",
              "print the presented frames a second and the CPU seconds a second of the last screen", TakeBenchPace},
    OptionRow{"--version", "", "", "", "print the version and exit", Switch<&Options::version>},
    OptionRow{"--help", "-h", "", "", "print this list and exit", Switch<&Options::help>},
};

const OptionRow* FindRow(std::string_view arg) {
    for (const OptionRow& row : kTable) {
        // Without the test for an empty alias, an empty argument would equal the missing alias of
        // the first row and be taken for --headless.
        if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
    }
    return nullptr;
}

// Gives 0 for a switch's empty argument text, 1 for "KEY=VALUE" and 2 for "SECONDS FILE.png".
std::size_t WordCount(std::string_view text) {
    std::istringstream words{std::string(text)};
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
}

// Appends `text` in lines of at most `width` characters, each after `indent` spaces but the
// first, which continues the line already begun.
void Wrap(std::string& out, std::string_view text, std::size_t indent, std::size_t width) {
    std::istringstream words{std::string(text)};
    std::size_t column = indent;
    bool first = true;
    for (std::string word; words >> word; first = false) {
        // The added 1 is the space before the word. At width 100 and column 95, a four-letter word
        // ends exactly at 100 and stays, while a five-letter one moves down. A word longer than a
        // line is not cut.
        if (!first && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    out += '\n';
}

}  // namespace

// The view stays valid for the whole run, as the table has static storage.
std::span<const OptionRow> OptionTable() { return kTable; }

std::string Usage() {
    constexpr std::size_t kHelpColumn = 26;
    constexpr std::size_t kWidth = 100;
    std::string out = "usage: lanedash [--headless] [options]\n";
    for (const OptionRow& row : kTable) {
        std::string flag = "  ";
        flag.append(row.name);
        if (!row.alias.empty()) flag.append(", ").append(row.alias);
        if (!row.argument.empty()) flag.append(" ").append(row.argument);
        out += flag;
        // At least two spaces must separate flag and help, so a flag text over 24 characters gets
        // its own line. "  --human-reaction A,B" has 22 and is padded by 4; "  --screenshot
        // SECONDS FILE.png" has 31, so its help starts on the next line.
        if (flag.size() + 2 > kHelpColumn) {
            out += "\n" + std::string(kHelpColumn, ' ');
        } else {
            out += std::string(kHelpColumn - flag.size(), ' ');
        }
        std::string help(row.help);
        if (!row.range.empty()) {
            // The range describes the first word alone, so the argument is cut at its first space:
            // --screenshot shows "SECONDS: a number of seconds". With no space, find gives npos
            // and the whole argument is used.
            help.append("; ").append(row.argument.substr(0, row.argument.find(' '))).append(": ").append(row.range);
        }
        Wrap(out, help, kHelpColumn, kWidth);
    }
    return out;
}

// A flag given twice is stored twice, so the later value wins, except for presets and screenshots,
// which collect.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = FindRow(args[i]);
        if (!row) {
            error = "unknown option '" + engine::CutShort(args[i]) + "'";
            return std::nullopt;
        }
        const std::size_t count = WordCount(row->argument);
        // As i is below args.size(), the subtraction cannot wrap below zero. "--screenshot 3" at
        // the end leaves one word where two are needed and stops here.
        if (args.size() - i - 1 < count) {
            error = std::string(row->name) + " needs " + std::string(row->argument);
            return std::nullopt;
        }
        // Words are taken by count, whatever they look like: after --data-dir, "--play" is a
        // folder name. The span points into `args`, so a take function must copy what it keeps.
        const std::span<const std::string> words(args.data() + i + 1, count);
        i += count;
        // Cleared so that text left in the caller's string is not mistaken for a message from the
        // take function. If it is still empty after a failure, the row's range supplies the
        // wording.
        error.clear();
        if (!row->take(options, row->name, words, error)) {
            if (error.empty()) {
                error = std::string(row->name) + " needs " + std::string(row->range) + ", not '" +
                        engine::CutShort(words[0]) + "'";
            }
            return std::nullopt;
        }
    }
    if (options.headless && (!options.screenshots.empty() || options.benchRenderFrames > 0 || options.benchPaceSeconds > 0.0)) {
        error = std::string(!options.screenshots.empty() ? "--screenshot"
                            : options.benchRenderFrames > 0 ? "--bench-render"
                                                            : "--bench-pace") +
                " needs a window; leave out --headless";
        return std::nullopt;
    }
    // Testing `autopilot` also covers --autopilot-idle and --autopilot-human, since both set it.
    if (!options.replayFile.empty() && (!options.recordFile.empty() || !options.inputFile.empty() || options.autopilot)) {
        error = "--replay plays the record's own input; leave out --record, --input and --autopilot";
        return std::nullopt;
    }
    if (!options.headless && !options.reportFile.empty()) {
        error = "--report is written by headless runs only; add --headless";
        return std::nullopt;
    }
    // Rounds as RunHeadless does, so the count judged here is the count it will run and reserve
    // room for. For example, 0.001 seconds at 1/60 is 0.06 frames, which rounds to 0 and is
    // refused. Windowed runs skip the limit.
    const double frames = std::round(options.seconds / options.dt);
    if (options.headless && (frames < 1.0 || frames > kMostFrames)) {
        error = "--seconds " + std::to_string(options.seconds) + " at --dt " + std::to_string(options.dt) + " gives " +
                (frames < 1.0 ? "no frame" : "more than 100000000 frames");
        return std::nullopt;
    }
    return options;
}

}  // namespace app
