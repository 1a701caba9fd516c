#include "game/services/Markup.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// The elements a web page of any kind is all but sure to use; a name a policy might put in
// angle brackets ("<your name>") is none of them.
constexpr std::string_view kTags[] = {
    "html",  "head",  "body",   "title",   "meta",   "link",    "script", "style",  "noscript", "base",  "div",
    "span",  "p",     "a",      "br",      "hr",     "img",     "table",  "tr",     "td",       "th",    "ul",
    "ol",    "li",    "h1",     "h2",      "h3",     "h4",      "h5",     "h6",     "form",     "input", "button",
    "iframe", "section", "article", "header", "footer", "nav", "main",   "em",     "strong",   "pre",   "svg"};

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) { return p == Lower(t); });
}

// A tag's name ends where a space, "/" or ">" follows; "<divide" is no "<div".
bool EndsName(std::string_view rest) {
    if (rest.empty()) return true;
    const char c = rest.front();
    return c == '>' || c == '/' || std::isspace(static_cast<unsigned char>(c));
}

bool TagAt(std::string_view after) {
    if (StartsWithNoCase(after, "!doctype") || StartsWithNoCase(after, "!--")) return true;
    if (!after.empty() && after.front() == '/') after.remove_prefix(1);
    return std::any_of(std::begin(kTags), std::end(kTags), [after](std::string_view tag) {
        return StartsWithNoCase(after, tag) && EndsName(after.substr(tag.size()));
    });
}

}  // namespace

bool LooksLikeMarkup(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (TagAt(text.substr(at + 1))) return true;
    }
    return false;
}
