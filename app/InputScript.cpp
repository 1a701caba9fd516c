/*
 * Turns the text of an input file into a time-ordered list of events. Each line is cut at its
 * comment, then read as a time, an event name and the arguments that event takes. The first
 * mistake ends the parse and drops the events read so far; ReadInputFile puts the path in front of
 * that message.
 */
#include "app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace app {
namespace {

// Case matters; an unknown word returns false and leaves direction as it was.
bool ParseDirection(const std::string& word, ScriptEvent::Direction& direction) {
    using D = ScriptEvent::Direction;
    if (word == "up") direction = D::Up;
    else if (word == "down") direction = D::Down;
    else if (word == "left") direction = D::Left;
    else if (word == "right") direction = D::Right;
    else return false;
    return true;
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ParseInputScript(std::istream& in, std::string& error) {
    std::vector<ScriptEvent> events;
    std::string text;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int number = 1; std::getline(in, text); ++number) {
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream line(text);
        std::string first;
        if (!(line >> first)) continue;
        auto fail = [&](const std::string& why) {
            error = "input line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        ScriptEvent event;
        event.line = number;
        try {
            std::size_t used = 0;
            event.time = std::stod(first, &used);
            // stod stops at the first character it cannot use, so 1.5s would pass as 1.5 without
            // the length test. This throw and stod's own, for a word with no number, end in the
            // same message.
            if (used != first.size() || !std::isfinite(event.time) || event.time < 0.0) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            return fail("'" + first + "' is not a time in seconds");
        }
        std::string name;
        if (!(line >> name)) return fail("an event is missing after the time");
        if (name == "swipe") {
            std::string direction;
            event.kind = ScriptEvent::Kind::Swipe;
            if (!(line >> direction) || !ParseDirection(direction, event.direction)) {
                return fail("swipe needs up, down, left or right");
            }
        } else if (name == "tap") {
            event.kind = ScriptEvent::Kind::Tap;
            if (!(line >> event.point.x >> event.point.y)) return fail("tap needs X Y in pixels");
        } else if (name == "doubletap") {
            event.kind = ScriptEvent::Kind::DoubleTap;
        } else if (name == "drag") {
            event.kind = ScriptEvent::Kind::Drag;
            if (!(line >> event.point.x >> event.point.y >> event.to.x >> event.to.y >> event.seconds) ||
                !std::isfinite(event.seconds) || event.seconds < 0.0) {
                return fail("drag needs X1 Y1 X2 Y2 in pixels and SECONDS");
            }
        } else if (name == "key") {
            std::string key;
            event.kind = ScriptEvent::Kind::Key;
            if (!(line >> key) || !engine::KeyFromName(key, event.key)) return fail("unknown key '" + key + "'");
        } else if (name == "press") {
            event.kind = ScriptEvent::Kind::Press;
            if (!(line >> event.button)) return fail("press needs the object name of a button");
        } else {
            return fail("unknown event '" + name + "'");
        }
        std::string extra;
        // Catches surplus arguments for every event in one place: tap 10 20 30 fails with 30 left
        // over.
        if (line >> extra) return fail("unexpected '" + extra + "'");
        events.push_back(event);
    }
    // Stable, so events with the same time stay in the order of their lines.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

std::optional<std::vector<ScriptEvent>> ReadInputFile(const std::string& path, std::string& error) {
    if (path.empty()) return std::vector<ScriptEvent>{};
    std::error_code ignored;
    // On Linux a folder can be opened as a stream and fail only when read, which would look like
    // an empty script. If this check itself fails, the open below decides.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the input file " + path + " is a folder";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input file " + path;
        return std::nullopt;
    }
    auto parsed = ParseInputScript(in, error);
    if (!parsed) error = path + ": " + error;
    return parsed;
}

}  // namespace app
