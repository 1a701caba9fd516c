/*
 * Writes each log line to stderr if its level reaches the echo threshold, then hands it to the
 * registered listeners whatever its level. Listeners, ids and threshold live in one state shared
 * by the whole process. A capture is itself a listener, registered from construction to
 * destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    LogLevel echo = LogLevel::Info;
};

// Built on first use, so logging during another file's static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

std::string CutShort(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    // text[end] is the first byte dropped; while it continues a character, the cut moves back.
    // With most 4, three ASCII letters and a two-byte character are cut after 3.
    std::size_t end = most;
    // Not in the middle of a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    // A string_view need not end in a null, which %s needs.
    const std::string text(line);
    if (level >= state().echo) {
        std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
    }
    // A listener may add or remove listeners; walk a copy.
    const auto listeners = state().listeners;
    // A listener removed during this loop still hears this line; one added first hears the next.
    for (const auto& [id, listener] : listeners) listener(level, text);
}

int Log::AddListener(Listener listener) {
    const int id = state().nextId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& ls = state().listeners;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const auto& l) { return l.first == id; }), ls.end());
}

void Log::SetEcho(LogLevel lowest) { state().echo = lowest; }

// The listener keeps this, so the object must stay at one address while registered. Errors go into
// both lists.
LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel level, const std::string& line) {
          lines_.push_back(line);
          if (level == LogLevel::Error) errors_.push_back(line);
      })) {}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace engine
