#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

const char* const kUsage =
    "usage: lanedash [--headless] [options]\n"
    "  --headless            run without a window\n"
    "  --play                start the run at once\n"
    "  --autopilot           the built-in player plays the runs (with --play, headless or windowed)\n"
    "  --autopilot-idle      the built-in player only watches and counts what the runner runs into\n"
    "  --god                 hurdles never end the run (for tests of the track)\n"
    "  --seed N              seed of the random source (default 1)\n"
    "  --dt SECONDS          frame time of a headless run (default 1/60)\n"
    "  --seconds S           length of a headless run (default 10)\n"
    "  --data-dir DIR        folder of the saved progress (default: the user's data folder)\n"
    "  --input FILE          scripted input: one '<seconds> <event> [arguments]' a line\n"
    "  --report FILE         write a JSON report of the run\n"
    "  --set-int KEY=VALUE   store a preference before the game starts (also --set-float, --set-string)\n"
    "  --screenshot S FILE   save a PNG picture of the window S seconds in (repeatable); the run ends\n"
    "                        after the last one\n"
    "  --size WxH            size of the window in pixels (default 540x960)\n"
    "  --bench-render N      draw a busy scene N frames as fast as possible, then print the frame times\n"
    "  --bench-startup       print the time from process start to the first frame and of a scene reload\n";

namespace {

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
    return ec2 == std::errc() && end == last && width > 0 && height > 0;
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
        } else if (arg == "--bench-startup") {
            options.benchStartup = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseSeed(text, options.seed)) {
                error = "--seed needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--dt" || arg == "--seconds") {
            if (!value(text)) return std::nullopt;
            double number = 0.0;
            if (!ParseDouble(text, number) || number <= 0.0) {
                error = arg + " needs a positive number of seconds, not '" + text + "'";
                return std::nullopt;
            }
            (arg == "--dt" ? options.dt : options.seconds) = number;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--input") {
            if (!value(options.inputFile)) return std::nullopt;
        } else if (arg == "--report") {
            if (!value(options.reportFile)) return std::nullopt;
        } else if (arg == "--set-int" || arg == "--set-float" || arg == "--set-string") {
            if (!value(text)) return std::nullopt;
            const auto eq = text.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = arg + " needs KEY=VALUE, not '" + text + "'";
                return std::nullopt;
            }
            PresetPreference preset{PresetPreference::Type::String, text.substr(0, eq), text.substr(eq + 1)};
            double number = 0.0;
            if (arg == "--set-int") {
                preset.type = PresetPreference::Type::Int;
                int whole = 0;
                const auto [end, ec] = std::from_chars(preset.value.data(), preset.value.data() + preset.value.size(), whole);
                if (ec != std::errc() || end != preset.value.data() + preset.value.size()) {
                    error = "--set-int needs a whole number for " + preset.key + ", not '" + preset.value + "'";
                    return std::nullopt;
                }
            } else if (arg == "--set-float") {
                preset.type = PresetPreference::Type::Float;
                if (!ParseDouble(preset.value, number)) {
                    error = "--set-float needs a number for " + preset.key + ", not '" + preset.value + "'";
                    return std::nullopt;
                }
            }
            options.presets.push_back(std::move(preset));
        } else if (arg == "--screenshot") {
            Options::Screenshot shot{0.0, ""};
            if (!value(text) || !value(shot.file)) {
                error = "--screenshot needs SECONDS and FILE.png";
                return std::nullopt;
            }
            if (!ParseDouble(text, shot.seconds) || shot.seconds < 0.0) {
                error = "--screenshot needs a number of seconds, not '" + text + "'";
                return std::nullopt;
            }
            options.screenshots.push_back(std::move(shot));
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--bench-render") {
            if (!value(text)) return std::nullopt;
            if (!ParseSeed(text, options.benchRenderFrames) || options.benchRenderFrames == 0) {
                error = "--bench-render needs a positive number of frames, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace app
