/*
 * Turns a text of timed input events into a list ordered by time. ReadInputFile loads the whole
 * file under a size limit and hands its text to ParseInputScript, which takes one event from each
 * line and gives up at the first bad one. A failure at either step comes back as an empty optional
 * with the reason in error, whereas an empty list is a success with nothing to play.
 */
#include "harness/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace app {
namespace {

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
    for (int number = 1; std::getline(in, text); ++number) {
        // A hash cuts the line wherever it stands, even inside a word. A line left blank is
        // skipped below but still counted, so messages match the file's own numbering.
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
            // stod stops at the first character it cannot use: "1.5s" gives used 3 against a
            // length of 4 and is refused. It also accepts "nan" and "inf"; a NaN let through would
            // break the ordering the sort below relies on.
            if (used != first.size() || !std::isfinite(event.time) || event.time < 0.0) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            // What stod throws itself, for no number or one out of range, ends here too, so every
            // bad time gets the same message.
            return fail("'" + engine::CutShort(first) + "' is not a time in seconds");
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
            if (!(line >> key) || !engine::KeyFromName(key, event.key)) return fail("unknown key '" + engine::CutShort(key) + "'");
        } else if (name == "press") {
            event.kind = ScriptEvent::Kind::Press;
            // The name is read as a single word; a second word would be refused as unexpected
            // below.
            if (!(line >> event.button)) return fail("press needs the object name of a button");
        } else {
            return fail("unknown event '" + engine::CutShort(name) + "'");
        }
        std::string extra;
        // Leftover words are an error, so "tap 10 20 30" fails instead of quietly dropping the 30.
        if (line >> extra) return fail("unexpected '" + engine::CutShort(extra) + "'");
        events.push_back(event);
    }
    // Lines may be written in any time order. Being stable, the sort keeps events of the same time
    // in file order: 2.0 tap, 1.0 swipe, 2.0 key becomes swipe, tap, key.
    std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

namespace {

// Far more than any script needs; past it a file is a mistake (or /dev/zero).
constexpr std::size_t kLargestInputFile = 4u << 20;

// An open file that closes when it goes.
class FileHandle {
public:
    explicit FileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would hold the same descriptor, and it would be closed twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The text of a regular file of at most kLargestInputFile bytes. Opened without waiting, so
// a pipe with no writer is refused instead of waited on for ever.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& error) {
    const FileHandle file(path);
    struct stat info {};
    // The check asks the open descriptor, not the path, so it describes the very file read below
    // even if the path is replaced meanwhile.
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0) {
        error = "cannot read the input file " + path;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "the input file " + path + " is not a regular file";
        return std::nullopt;
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got == 0) return text;
        // A signal can interrupt a read before it delivers anything; that is no failure, so it is
        // tried again before the error test.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read the input file " + path;
            return std::nullopt;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        // The limit is tested on the bytes read, so a file that grows meanwhile is stopped as
        // well, at most one chunk past the limit. Exactly 4194304 bytes still pass.
        if (text.size() > kLargestInputFile) {
            error = "the input file " + path + " is larger than " + std::to_string(kLargestInputFile >> 20) + " MB";
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<std::vector<ScriptEvent>> ReadInputFile(const std::string& path, std::string& error) {
    // No path means no script: success without events, and error is left as it was.
    if (path.empty()) return std::vector<ScriptEvent>{};
    const std::optional<std::string> text = ReadSmallFile(path, error);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    auto parsed = ParseInputScript(in, error);
    // The parser knows only line numbers, so the path is put in front here; messages from
    // ReadSmallFile already name it.
    if (!parsed) error = path + ": " + error;
    return parsed;
}

}  // namespace app
