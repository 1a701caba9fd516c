#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace app {

// One line of a scripted input file: "<seconds> <event> [arguments]".
struct ScriptEvent {
    enum class Kind { Swipe, Tap, DoubleTap, Drag, Key, Press };
    enum class Direction { Up, Down, Left, Right };

    double time = 0.0;
    Kind kind = Kind::Tap;
    Direction direction = Direction::Up;
    glm::vec2 point{0.0f};  // pixels, origin at the bottom left; where a drag starts
    glm::vec2 to{0.0f};     // where a drag ends
    double seconds = 0.0;   // how long a drag takes
    engine::Key key = engine::Key::Escape;
    std::string button;  // the object name of the interface button a press clicks
    int line = 0;
};

// Events in time order; "# ..." comments and blank lines are skipped. On a mistake
// returns nothing and names the line in error.
std::optional<std::vector<ScriptEvent>> ParseInputScript(std::istream& in, std::string& error);

// The events of an input file, a regular file of at most 4 MB; an empty path gives none. On
// a mistake returns nothing and sets error to one line that names the file.
std::optional<std::vector<ScriptEvent>> ReadInputFile(const std::string& path, std::string& error);

}  // namespace app
