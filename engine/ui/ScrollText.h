#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

// A text too long for its view, read by scrolling. It is broken into lines that fit the
// view's width once, when it is set, and its label shows as many whole lines as fit the
// view's height from where it is scrolled to, so only those are ever drawn.
class ScrollText : public ScrollView {
public:
    Ref<Text> label;        // shows the lines in view; its size and weight measure them
    float viewWidth = 0.0f;  // canvas units

    void SetText(std::string text);
    const std::string& text() const { return text_; }
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t firstLine() const { return first_; }
    std::size_t linesInView() const;

protected:
    // Scrolled by whole lines: the view's height and a line for each that does not fit it.
    float contentHeight() const override;
    float step() const override { return lineHeight_; }
    void Show(float offset) override;

private:
    std::string text_;
    std::vector<std::string> lines_;
    float lineHeight_ = 0.0f;  // canvas units
    std::size_t first_ = 0;
};

}  // namespace engine
