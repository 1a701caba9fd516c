#pragma once

#include <string_view>

// Whether a text holds web-page markup: an HTML tag such as "<div", "</p>" or "<SCRIPT>",
// a doctype or a comment. Words alone never count, so "ahead" or "individual" in a plain
// text keep it plain; nor does a "<" that starts no tag ("1 < 2", "<3").
bool LooksLikeMarkup(std::string_view text);
