/*
 * Checks a slider's value rules and its handling of the pointer. The fixture sets a range of 0 to
 * 10, attaches a fill and records each value the slider reports, so the tests can compare both the
 * present value and the history of changes. Pointer tests work at the reference size, where 100
 * pixels along the slider are worth 1.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTest.h"

namespace {

// A 1000 wide slider across the middle of the screen, from x 40 to 1040, with a fill.
class SliderTest : public uitest::UiTest {
protected:
    SliderTest() {
        slider.SetRange(0.0f, 10.0f);
        engine::GameObject& fill = Widget("Fill", {0, 0}, {0, 0}, {}, &sliderObject);
        fill.GetComponent<engine::RectTransform>()->SetStretched({0, 0}, {0, 1});
        slider.fillRect = fill.GetComponent<engine::RectTransform>();
        // Subscribing comes last, so nothing from the set-up gets into the record.
        slider.onValueChanged.Add([this](float v) { heard.push_back(v); });
    }

    engine::GameObject& sliderObject = Widget("Volume", {0.5f, 0.5f}, {1000, 40});
    engine::Slider& slider = sliderObject.AddComponent<engine::Slider>();
    std::vector<float> heard;
};

struct ClampCase {
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST_F(SliderTest, TheValueStaysInsideTheRangeAndIsRoundedForWholeNumbers) {
    const std::vector<ClampCase> cases{
        {0, 10, false, 12.5f, 10},  {0, 10, false, -3, 0},    {0, 10, false, 4.25f, 4.25f},
        {0, 10, true, 4.5f, 5},     {0, 10, true, 4.49f, 4},  {-5, 5, true, -7, -5},
        {2, 1, false, 7, 2},  // a maximum below the minimum is raised to it
    };
    // One slider serves all cases, so range and rounding are set anew before the value. In the
    // last case the range 2 to 1 becomes 2 to 2, which turns 7 into 2.
    for (const ClampCase& c : cases) {
        slider.SetRange(c.min, c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << " in [" << c.min << ", " << c.max << "]";
        EXPECT_GE(slider.maxValue(), slider.minValue());
    }
}

TEST_F(SliderTest, NarrowingTheRangeOrTurningOnWholeNumbersMovesTheValueAndTellsListeners) {
    slider.SetValue(7.6f);
    slider.SetRange(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
    // Widening the range leaves the value at 5 and therefore adds nothing to the record.
    slider.SetRange(0.0f, 10.0f);
    slider.SetValue(3.4f);
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    slider.SetValue(3.0f);  // no change, no news
    EXPECT_EQ(heard, (std::vector<float>{7.6f, 5.0f, 3.4f, 3.0f}));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueAndTheFillFollows) {
    // (290 - 40) / 1000 is 0.25, which on a range of 0 to 10 gives 2.5.
    Down({290, 960});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    // The drag goes on outside the slider's rect, and the value stops at the maximum.
    input.MouseMove({1500, 960});  // past the end
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    input.MouseMove({840, 960});
    Frame();
    Up({840, 960});
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);

    // The fill's rect follows the value at the next layout: 0.8 of 1000 pixels from x 40 ends at
    // 840.
    ui.Layout({1080, 1920});
    const engine::UiRect fill = slider.fillRect->rect();
    EXPECT_FLOAT_EQ(fill.min.x, 40.0f);
    EXPECT_FLOAT_EQ(fill.max.x, 840.0f);
    EXPECT_FLOAT_EQ(fill.size().y, 40.0f);

    input.MouseMove({300, 300});  // moving without a press changes nothing
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);
}

TEST_F(SliderTest, AGreyedOutSliderIgnoresThePointer) {
    slider.interactable = false;
    Down({290, 960});
    Up({290, 960});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
