#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How wide a piece of text is drawn, in the unit of the width it must fit.
using TextWidth = std::function<float(std::string_view)>;

// The lines of `text` that fit `width`: broken at spaces and wherever the text has a
// '\n', and inside a word that alone is wider than a line, between two characters. A
// line keeps at least one character, so a very narrow width still moves on. Empty lines
// of the text stay, but a '\n' at its very end ends its last line and starts no other; an
// empty text has no lines.
std::vector<std::string> BreakLines(std::string_view text, float width, const TextWidth& measure);

}  // namespace engine
