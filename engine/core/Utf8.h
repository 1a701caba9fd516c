#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsUtf8(std::string_view text);

// Where the character that starts at `at` ends. A byte that starts no well-formed
// character counts as one on its own, so a walk always moves on.
std::size_t NextCharacter(std::string_view text, std::size_t at);

}  // namespace engine
