#include "engine/ui/LineBreaks.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Breaks one paragraph (no '\n' in it) into `lines`.
class ParagraphBreaker {
public:
    ParagraphBreaker(float width, const TextWidth& measure, std::vector<std::string>& lines)
        : width_(width), measure_(measure), lines_(lines) {}

    void Break(std::string_view paragraph) {
        std::string line;
        for (std::size_t at = 0; at < paragraph.size();) {
            const std::size_t start = paragraph.find_first_not_of(" \t\r", at);
            if (start == std::string_view::npos) break;
            const std::size_t end = std::min(paragraph.find_first_of(" \t\r", start), paragraph.size());
            std::string_view word = paragraph.substr(start, end - start);
            at = end;
            if (!line.empty()) {
                const std::string longer = line + ' ' + std::string(word);
                if (Fits(longer)) {
                    line = longer;
                    continue;
                }
                lines_.push_back(std::move(line));
                line.clear();
            }
            for (std::size_t cut = LongestFittingStart(word); cut < word.size(); cut = LongestFittingStart(word)) {
                lines_.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            line = word;
        }
        lines_.push_back(std::move(line));
    }

private:
    bool Fits(std::string_view text) const { return measure_(text) <= width_; }

    // Bytes of the longest start of `word` that fits, whole characters, at least one. Each
    // try measures no more than twice the answer, so a word of thousands of characters
    // costs about as much as the lines it fills.
    std::size_t LongestFittingStart(std::string_view word) const {
        std::vector<std::size_t> ends;  // the byte after each character tried so far
        const auto endOf = [&](std::size_t characters) {
            while (ends.size() < characters && (ends.empty() || ends.back() < word.size())) {
                ends.push_back(NextCharacter(word, ends.empty() ? 0 : ends.back()));
            }
            return ends[std::min(characters, ends.size()) - 1];
        };
        std::size_t fits = 1;  // characters known to fit, or the one a line must take
        std::size_t tooMany = 2;
        while (endOf(tooMany) < word.size() && Fits(word.substr(0, endOf(tooMany)))) {
            fits = tooMany;
            tooMany *= 2;
        }
        if (endOf(tooMany) == word.size() && Fits(word)) return word.size();
        while (tooMany - fits > 1) {
            const std::size_t middle = fits + (tooMany - fits) / 2;
            (Fits(word.substr(0, endOf(middle))) ? fits : tooMany) = middle;
        }
        return endOf(fits);
    }

    float width_;
    const TextWidth& measure_;
    std::vector<std::string>& lines_;
};

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float width, const TextWidth& measure) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    ParagraphBreaker breaker(width, measure, lines);
    if (text.back() == '\n') text.remove_suffix(1);  // ends the last line; starts no new one
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\n', at);
        breaker.Break(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return lines;
}

}  // namespace engine
