/*
 * Fills a scrolling text view with long texts and checks how they are broken into lines, which
 * lines the label shows and how input moves them. SetText produces the complete list of lines,
 * while the label holds just the stretch in view, joined by line ends; comparing the two reveals
 * the scroll position. Lines are measured with the same font and size as the label, 42, so a
 * change of size must be made in both places. The scrolling test runs its steps as one continuous
 * session.
 */
#include "engine/ui/ScrollText.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace {

// An 820x470 view in the middle of the reference screen, its label filling it, a hint
// below it, and a policy-like text of about 64 KB.
class ScrollTextTest : public uitest::UiTest {
protected:
    // The member initialisers have already created the view and its ScrollText, so this body adds
    // the rest and connects it. Tests call SetText themselves, once everything is in place.
    ScrollTextTest() {
        scroll.viewWidth = kView.x;
        scroll.viewHeight = kView.y;
        scroll.stepsPerNotch = 3;
        engine::GameObject& lines = Widget("Lines", {0.5f, 0.5f}, kView, {}, &view);
        // Anchors at both corners of the parent make the label follow the view's rect.
        lines.GetComponent<engine::RectTransform>()->SetStretched({0, 0}, {1, 1});
        label = &lines.AddComponent<engine::Text>();
        label->fontSize = 42;
        label->alignment = engine::TextAnchor::UpperCenter;
        scroll.label = *label;
        // Its centre is 300 below the middle and it is 40 high, so it starts 45 under the view's
        // lower edge at 235. It carries no drawing component, which lets LabelOn expect a single
        // quad.
        scroll.moreBelow = Widget("MoreBelow", {0.5f, 0.5f}, {400, 40}, {0, -300});
        // Grows the text past 65536 bytes, with a blank line after every seventh sentence so that
        // the text's own line ends are exercised too.
        for (int i = 0; text.size() < 64 * 1024; ++i) {
            text += "Section " + std::to_string(i) + ": we keep the scores of your runs and the coins you hold. ";
            if (i % 7 == 6) text += "\n\n";
        }
    }

    // Splits at any whitespace, so two texts compare equal wherever their lines happen to break.
    static std::vector<std::string> Words(const std::string& text) {
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    }
    // One more than the line ends, and zero for an empty label, which would otherwise count as one
    // line.
    std::size_t LinesOnLabel() const { return label->text.empty() ? 0 : 1 + std::count(label->text.begin(), label->text.end(), '\n'); }
    // The view's rect on a screen of this size, and the label's picture there.
    engine::UiRect ViewOn(int width, int height) {
        // The layout must run for this size first, as the rect is read from its result.
        ui.Layout({static_cast<float>(width), static_cast<float>(height)});
        return view.GetComponent<engine::RectTransform>()->rect();
    }
    engine::ScreenQuad LabelOn(int width, int height) {
        const std::vector<engine::ScreenQuad> quads = Quads(width, height);
        EXPECT_EQ(quads.size(), 1u) << "the label alone draws";
        // The check above does not stop the function, so an empty list needs this fallback;
        // front() on it would be undefined.
        return quads.empty() ? engine::ScreenQuad{} : quads.front();
    }

    static constexpr glm::vec2 kView{820.0f, 470.0f};
    // Must stay above scroll, which is added to this object during initialisation.
    engine::GameObject& view = Widget("View", {0.5f, 0.5f}, kView);
    engine::ScrollText& scroll = view.AddComponent<engine::ScrollText>();
    engine::Text* label = nullptr;
    std::string text;
};

TEST_F(ScrollTextTest, ALongTextIsBrokenToTheViewsWidthAndDrawsOnlyTheLinesThatFitIt) {
    scroll.SetText(text);
    engine::FontRasterizer& fonts = ui.fonts();
    const std::size_t inView = scroll.linesInView();
    ASSERT_GT(scroll.lines().size(), 100 * inView);
    // Whole lines only: with a line height of 50, for example, 470 / 50 = 9.4 would give 9.
    EXPECT_EQ(static_cast<float>(inView), std::floor(kView.y / static_cast<float>(fonts.LineHeight(42, false))));
    for (const std::string& line : scroll.lines()) {
        ASSERT_LE(fonts.Width(line, 42, false), kView.x) << line;
    }
    std::string joined;
    // The added line end keeps the last word of one line from merging with the first of the next.
    for (const std::string& line : scroll.lines()) joined += line + "\n";
    EXPECT_EQ(Words(joined), Words(text)) << "every word kept, in order";
    EXPECT_EQ(LinesOnLabel(), inView);

    // Its picture stays inside the view at any window size: a pixel or two of rounding
    // at the sides, where the font's hinting at a smaller size may widen a line.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const engine::UiRect rect = ViewOn(screen.x, screen.y);
        const engine::ScreenQuad quad = LabelOn(screen.x, screen.y);
        // Two per cent of the view's width, which is 16.4 pixels when the view is 820 wide.
        const float side = 0.02f * rect.size().x;
        EXPECT_GE(quad.min.x, rect.min.x - side);
        EXPECT_LE(quad.max.x, rect.max.x + side);
        EXPECT_GE(quad.min.y, rect.min.y - 1.0f);
        EXPECT_LE(quad.max.y, rect.max.y + 1.0f);
    }
}

TEST_F(ScrollTextTest, AWordWithoutSpacesIsCutIntoLinesTooAndAShortTextNeedsNoScrolling) {
    scroll.SetText(std::string(60000, 'W'));
    ASSERT_GT(scroll.lines().size(), 1000u);
    for (const std::string& line : scroll.lines()) {
        ASSERT_LE(ui.fonts().Width(line, 42, false), kView.x);
    }
    const engine::UiRect rect = ViewOn(1080, 1920);
    const engine::ScreenQuad quad = LabelOn(1080, 1920);
    EXPECT_LE(quad.max.x - quad.min.x, rect.size().x);
    EXPECT_LE(quad.max.y - quad.min.y, rect.size().y);

    scroll.SetText("We never sell individual data.");
    EXPECT_EQ(scroll.lines(), std::vector<std::string>{"We never sell individual data."});
    // Everything fits, so there is nowhere to scroll and the hint is switched off.
    EXPECT_EQ(scroll.maxOffset(), 0.0f);
    EXPECT_FALSE(scroll.moreBelow->activeSelf());
}

TEST_F(ScrollTextTest, KeysTheWheelAndDragsScrollByWholeLinesAndStopAtTheEnds) {
    scroll.SetText(text);
    const std::size_t page = scroll.linesInView();
    // The furthest first line, at which the view is still full and ends with the text's last line.
    const std::size_t last = scroll.lines().size() - page;
    const glm::vec2 middle = ViewOn(1080, 1920).PointAt({0.5f, 0.5f});
    const float lineHeight = static_cast<float>(ui.fonts().LineHeight(42, false));
    const auto key = [&](engine::Key k) {
        // The key is copied because it is a parameter, gone by the time the step runs; the test's
        // own variables outlive the steps and may be referred to. The helpers below do the same.
        return [&, k] {
            input.KeyDown(k);
            Frame();
            // Released in a frame of its own, so that the next step's press is a new one.
            input.KeyUp(k);
            Frame();
        };
    };
    const auto wheel = [&](float notches) {
        return [&, notches] {
            input.MouseMove(middle);
            input.MouseWheel(notches);
            Frame();
        };
    };
    const auto drag = [&](float lines) {
        return [&, lines] {
            Down(middle);
            // Pointer y grows upwards, so a positive distance pushes the text up and brings later
            // lines into view. On the 1080x1920 layout a multiple of the line height moves by
            // exactly that many lines.
            input.MouseMove(middle + glm::vec2(0.0f, lines * lineHeight));
            Frame();
            Up(middle + glm::vec2(0.0f, lines * lineHeight));
        };
    };
    // Each step starts where the previous one ended, so the order matters: the expected first
    // lines are positions, not distances. Inserting or moving a step changes the values after it.
    const struct {
        const char* name;
        std::function<void()> act;
        std::size_t firstLine;
    } steps[] = {
        {"up at the top stays there", key(engine::Key::Up), 0},
        {"down", key(engine::Key::Down), 1},
        {"page down", key(engine::Key::PageDown), 1 + page},
        {"page up", key(engine::Key::PageUp), 1},
        {"the wheel towards the player", wheel(-1.0f), 4},
        {"the wheel away", wheel(2.0f), 0},
        {"a drag up by five lines", drag(5.0f), 5},
        {"a drag down by two", drag(-2.0f), 3},
        {"a drag far past the end", drag(1e6f), last},
        {"down at the end stays there", key(engine::Key::Down), last},
    };
    EXPECT_TRUE(scroll.moreBelow->activeSelf());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(scroll.firstLine(), step.firstLine);
        // Takes the label's text up to its first line end, which must be the line that firstLine
        // names.
        EXPECT_EQ(label->text.substr(0, label->text.find('\n')), scroll.lines().at(step.firstLine));
        EXPECT_EQ(LinesOnLabel(), page);
    }
    EXPECT_FALSE(scroll.moreBelow->activeSelf()) << "nothing waits below the last line";
}

}  // namespace
