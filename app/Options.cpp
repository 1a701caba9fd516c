#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/HouseAdMediation.h"

namespace app {

const char* const kUsage =
    "usage: lanedash [--headless] [options]\n"
    "  --headless            run without a window\n"
    "  --play                start the run at once\n"
    "  --autopilot           the built-in player plays the runs (with --play, headless or windowed)\n"
    "  --autopilot-idle      the built-in player only watches and counts what the runner runs into\n"
    "  --god                 hurdles never end the run (for tests of the track)\n"
    "  --seed N              seed of the random source (default 1)\n"
    "  --dt SECONDS          frame time of a headless run (default 1/60); given to a windowed run, it\n"
    "                        steps by it too instead of the measured time, so a run repeats exactly\n"
    "  --seconds S           length of a headless run (default 10)\n"
    "  --data-dir DIR        folder of the saved progress (default: $XDG_DATA_HOME/lanedash, else\n"
    "                        ~/.local/share/lanedash; delete it to start afresh)\n"
    "  --input FILE          scripted input: one '<seconds> <event> [arguments]' a line\n"
    "  --report FILE         write a JSON report of the run\n"
    "  --record FILE         write the record of the run played (seed, frame times, input) to FILE\n"
    "  --replay FILE         play a recorded run again (windowed, or headless with --report); the\n"
    "                        stored progress is neither read nor changed\n"
    "  --set-int KEY=VALUE   store a preference before the game starts (also --set-float, --set-string)\n"
    "  --clock DATE_TIME     the local time the game starts at, as 2026-12-23T13:20:45\n"
    "  --screenshot S FILE   save a PNG picture of the window S seconds in (repeatable); the run ends\n"
    "                        after the last one\n"
    "  --ads LIST            house-ad settings, e.g. fill=1,delay=0.5,banner_fail=0,video=5\n"
    "  --size WxH            size of the window in pixels (default 540x960)\n"
    "  --offline             fetch nothing from the web: the consent screen shows its built-in text\n"
    "  --bench-render N      draw a busy scene N frames as fast as possible, then print the frame times\n"
    "  --bench-startup       print the time from process start to the first frame and of a scene reload\n"
    "  --version             print the version and exit\n"
    "  --help, -h            print this list and exit\n";

namespace {

// Outside these a run either steps nothing, takes no frame or cannot hold its frame log.
constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 1.0;
constexpr double kMostFrames = 1e8;  // about 19 days at 60 frames a second
constexpr std::uint64_t kMostBenchFrames = 1000000;
constexpr int kLargestSide = 8192;  // beyond what a GL driver gives a window

bool ParseDouble(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides positive whole numbers.
bool ParseSize(const std::string& text, int& width, int& height) {
    const char* last = text.data() + text.size();
    const auto [x, ec] = std::from_chars(text.data(), last, width);
    if (ec != std::errc() || x == last || (*x != 'x' && *x != 'X')) return false;
    const auto [end, ec2] = std::from_chars(x + 1, last, height);
    return ec2 == std::errc() && end == last && width > 0 && height > 0 && width <= kLargestSide &&
           height <= kLargestSide;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--autopilot" || arg == "--autopilot-idle") {
            options.autopilot = true;
            options.autopilotIdle = arg == "--autopilot-idle";
        } else if (arg == "--god") {
            options.god = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--bench-startup") {
            options.benchStartup = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseSeed(text, options.seed)) {
                error = "--seed needs a whole number, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            if (!value(text)) return std::nullopt;
            if (!ParseDouble(text, options.dt) || options.dt < kShortestFrame || options.dt > kLongestFrame) {
                error = "--dt needs a frame time from 0.0001 to 1 seconds, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
            options.dtGiven = true;
        } else if (arg == "--seconds") {
            if (!value(text)) return std::nullopt;
            if (!ParseDouble(text, options.seconds) || options.seconds <= 0.0) {
                error = "--seconds needs a positive number of seconds, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(options.inputFile)) return std::nullopt;
        } else if (arg == "--report") {
            if (!value(options.reportFile)) return std::nullopt;
        } else if (arg == "--record") {
            if (!value(options.recordFile)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(options.replayFile)) return std::nullopt;
        } else if (arg == "--set-int" || arg == "--set-float" || arg == "--set-string") {
            if (!value(text)) return std::nullopt;
            const auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = arg + " needs KEY=VALUE, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
            PresetPreference preset{PresetPreference::Type::String, text.substr(0, eq), text.substr(eq + 1)};
            double number = 0.0;
            if (arg == "--set-int") {
                preset.type = PresetPreference::Type::Int;
                int whole = 0;
                const auto [end, ec] = std::from_chars(preset.value.data(), preset.value.data() + preset.value.size(), whole);
                if (ec != std::errc() || end != preset.value.data() + preset.value.size()) {
                    error = "--set-int needs a whole number for " + engine::CutShort(preset.key) + ", not '" + engine::CutShort(preset.value) + "'";
                    return std::nullopt;
                }
            } else if (arg == "--set-float") {
                preset.type = PresetPreference::Type::Float;
                if (!ParseDouble(preset.value, number) || std::abs(number) > std::numeric_limits<float>::max()) {
                    error = "--set-float needs a number a float holds for " + engine::CutShort(preset.key) + ", not '" +
                        engine::CutShort(preset.value) + "'";
                    return std::nullopt;
                }
            }
            options.presets.push_back(std::move(preset));
        } else if (arg == "--clock") {
            if (!value(text)) return std::nullopt;
            options.clock = engine::ParseLocalTime(text);
            if (!options.clock) {
                error = "--clock needs a local date and time as YYYY-MM-DDTHH:MM:SS, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            Options::Screenshot shot{0.0, ""};
            if (!value(text) || !value(shot.file)) {
                error = "--screenshot needs SECONDS and FILE.png";
                return std::nullopt;
            }
            if (!ParseDouble(text, shot.seconds) || shot.seconds < 0.0) {
                error = "--screenshot needs a number of seconds, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
            options.screenshots.push_back(std::move(shot));
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each from 1 to 8192, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            if (!value(options.ads)) return std::nullopt;
            engine::HouseAdSettings check;
            if (!check.Apply(options.ads, error)) {
                error = "--ads: " + error;
                return std::nullopt;
            }
        } else if (arg == "--bench-render") {
            if (!value(text)) return std::nullopt;
            if (!ParseSeed(text, options.benchRenderFrames) || options.benchRenderFrames == 0 ||
                options.benchRenderFrames > kMostBenchFrames) {
                error = "--bench-render needs a number of frames from 1 to 1000000, not '" + engine::CutShort(text) + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + engine::CutShort(arg) + "'";
            return std::nullopt;
        }
    }
    if (options.headless && (!options.screenshots.empty() || options.benchRenderFrames > 0)) {
        error = std::string(options.screenshots.empty() ? "--bench-render" : "--screenshot") +
                " needs a window; leave out --headless";
        return std::nullopt;
    }
    if (!options.replayFile.empty() && (!options.recordFile.empty() || !options.inputFile.empty() || options.autopilot)) {
        error = "--replay plays the record's own input; leave out --record, --input and --autopilot";
        return std::nullopt;
    }
    const double frames = std::round(options.seconds / options.dt);
    if (options.headless && (frames < 1.0 || frames > kMostFrames)) {
        error = "--seconds " + std::to_string(options.seconds) + " at --dt " + std::to_string(options.dt) + " gives " +
                (frames < 1.0 ? "no frame" : "more than 100000000 frames");
        return std::nullopt;
    }
    return options;
}

}  // namespace app
