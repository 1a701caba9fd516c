#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's debug log. Lines go to stderr and to every listener, so a headless
// run can report the errors it saw.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Quiet mode keeps info lines off stderr (tests, headless runs); listeners still hear them.
    static void SetEcho(LogLevel lowest);
};

// Collects lines for as long as it lives; tests and the headless report use it.
// A name or text from outside (a file, the command line) for a log line: at most `most`
// bytes of it, and when it is longer its start with its length, so that a 50 MB name
// makes a short line.
std::string CutShort(std::string_view text, std::size_t most = 60);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;

private:
    int id_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace engine
