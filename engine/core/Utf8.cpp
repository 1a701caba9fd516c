/*
 * Walks text one character at a time by the UTF-8 rules: CharacterLength judges a single
 * character, IsUtf8 needs a whole text of them, and NextCharacter steps past one character or one
 * stray byte.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// The length of the well-formed character at `at`, or 0 when there is none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t value = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII, so the
    // overlong test below needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // The bytes E0 80 AF pass the continuation test but give 0x2F, which fits in one byte, so they
    // count as malformed.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    const std::size_t length = CharacterLength(text, at);
    return at + (length == 0 ? 1 : length);
}

}  // namespace engine
