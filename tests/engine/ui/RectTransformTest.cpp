/*
 * Checks where layout puts rectangles, in screen pixels with y growing upwards. Widgets are
 * described by anchors, pivot, size and offset, a layout pass runs for a given window size, and
 * the resulting rects are compared with numbers worked out by hand. The tests go from single
 * widgets at several window sizes, through the canvas scale, to nested and scaled parents and a
 * row that places its own children. Rects are results of the last layout pass, so each change
 * needs a new pass before it is read.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using engine::UiRect;
using RectTransformTest = uitest::UiTest;
using CanvasTest = uitest::UiTest;

// Compares the four edges within a thousandth of a pixel; the text names the case, since a failure
// is reported at these shared lines.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3) << what;
}

// A rect's size is the span between its anchors plus sizeDelta, and its pivot lands at the anchor
// plus anchoredPosition. For the strip across the top that gives 1080 - 40 = 1040 wide, so x 20 to
// 1060, with its top edge at 1920 - 10 = 1910.
struct LayoutCase {
    std::string name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect atReference;  // 1080x1920
    UiRect atHalf;       // 540x960: everything halves
    UiRect atShort;      // 1080x1600: the width matches, so the canvas is 1600 units tall
};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectsInScreenPixelsAtEveryWindowSize) {
    const std::vector<LayoutCase> cases{
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0},
         {{440, 910}, {640, 1010}}, {{220, 455}, {320, 505}}, {{440, 750}, {640, 850}}},
        {"top left corner, pivot at its corner", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {40, -60},
         {{40, 1710}, {340, 1860}}, {{20, 855}, {170, 930}}, {{40, 1390}, {340, 1540}}},
        {"bottom right, pivot in the middle", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-100, 100},
         {{930, 50}, {1030, 150}}, {{465, 25}, {515, 75}}, {{930, 50}, {1030, 150}}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 200}, {0, -10},
         {{20, 1710}, {1060, 1910}}, {{10, 855}, {530, 955}}, {{20, 1390}, {1060, 1590}}},
        {"stretched over the lower half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0},
         {{0, 0}, {1080, 960}}, {{0, 0}, {540, 480}}, {{0, 0}, {1080, 800}}},
    };
    // The pointers are kept while further widgets are added, so a component must not change its
    // address.
    std::vector<engine::RectTransform*> rects;
    for (const LayoutCase& c : cases) {
        auto& rect = *Widget(c.name, {}, {}).GetComponent<engine::RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.anchoredPosition = c.anchoredPosition;
        rects.push_back(&rect);
    }
    // The expected column is passed as a pointer to member, so the same widgets are laid out again
    // for each window and nothing may linger from the size before.
    const auto check = [&](glm::vec2 screen, UiRect LayoutCase::*expected) {
        ui.Layout(screen);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            ExpectRect(rects.at(i)->rect(), cases.at(i).*expected, cases.at(i).name);
        }
    };
    check({1080, 1920}, &LayoutCase::atReference);
    check({540, 960}, &LayoutCase::atHalf);
    check({1080, 1600}, &LayoutCase::atShort);
}

TEST_F(CanvasTest, MatchingTheHeightScalesByTheWindowsHeight) {
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({1080, 1600}), 1600.0f / 1920.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({540, 960}), 0.5f);
    canvas.matchWidthOrHeight = 0.5f;
    // The width asks for 2160 / 1080 = 2 and the height for 960 / 1920 = 0.5. Halfway between them
    // is 1 because the blend works on ratios; a plain average would give 1.25.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({2160, 960}), 1.0f);  // twice as wide, half as tall
}

TEST_F(RectTransformTest, ChildrenLiveInTheirParentsRectAndScaleWithItAboutItsPivot) {
    engine::GameObject& panel = Widget("Panel", {0.5f, 0.5f}, {400, 400}, {-200, -200});
    // With its pivot at the lower left the panel hangs from (340, 760), and the scale of 0.5
    // shrinks its 400 units to 200 pixels away from that point.
    panel.GetComponent<engine::RectTransform>()->pivot = {0, 0};
    panel.transform().SetLocalScale(glm::vec3(0.5f));
    engine::GameObject& inner = engine.CreateObject("Inner", &panel.transform());
    // The inset of 10 units is scaled with the panel, so it shows as 5 pixels: 340 becomes 345 and
    // 540 becomes 535.
    inner.AddComponent<engine::RectTransform>().SetStretched({0, 0}, {1, 1}, {10, 10}, {-10, -10});
    engine::GameObject& plain = engine.CreateObject("NoRect", &inner.transform());  // fills its parent
    engine::GameObject& leaf = engine.CreateObject("Leaf", &plain.transform());
    // Centred on the inner rect's top right corner (535, 955), its 20 units become 10 pixels, so
    // it reaches 5 pixels beyond that corner.
    leaf.AddComponent<engine::RectTransform>().SetAnchored({1, 1}, {20, 20});

    ui.Layout({1080, 1920});
    ExpectRect(panel.GetComponent<engine::RectTransform>()->rect(), {{340, 760}, {540, 960}}, "panel");
    ExpectRect(inner.GetComponent<engine::RectTransform>()->rect(), {{345, 765}, {535, 955}}, "inner");
    ExpectRect(leaf.GetComponent<engine::RectTransform>()->rect(), {{530, 950}, {540, 960}}, "leaf");
}

struct RowCase {
    engine::TextAnchor alignment;
    std::vector<UiRect> expected;
};

TEST_F(RectTransformTest, AHorizontalLayoutGroupLinesUpActiveChildrenInsideItsPadding) {
    engine::GameObject& row = Widget("Row", {0.5f, 0.5f}, {1000, 200});  // (40,860)-(1040,1060)
    auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
    group.padding = {20, 20, 10, 10};
    group.spacing = 10;
    std::vector<engine::RectTransform*> children;
    for (glm::vec2 size : {glm::vec2(100, 50), glm::vec2(200, 80), glm::vec2(100, 50)}) {
        // The odd anchors and offset are there to be overruled: the group decides the place and
        // keeps just the size.
        children.push_back(Widget("Item", {0.3f, 0.9f}, size, {5, 5}, &row).GetComponent<engine::RectTransform>().get());
    }
    // Were this inactive child counted, it would widen the row by its 500 units and a gap.
    Widget("Hidden", {0, 0}, {500, 500}, {}, &row).SetActive(false);
    children.at(1)->pivot = {0, 1};  // pivots do not move the row

    // The padding leaves (60, 870) to (1020, 1050), and the row is 100 + 10 + 200 + 10 + 100 = 420
    // wide. Centred it starts at 540 - 210 = 330, at the right at 1020 - 420 = 600.
    const std::vector<RowCase> cases{
        {engine::TextAnchor::UpperLeft, {{{60, 1000}, {160, 1050}}, {{170, 970}, {370, 1050}}, {{380, 1000}, {480, 1050}}}},
        {engine::TextAnchor::MiddleCenter, {{{330, 935}, {430, 985}}, {{440, 920}, {640, 1000}}, {{650, 935}, {750, 985}}}},
        {engine::TextAnchor::LowerRight, {{{600, 870}, {700, 920}}, {{710, 870}, {910, 950}}, {{920, 870}, {1020, 920}}}},
    };
    for (const RowCase& c : cases) {
        group.childAlignment = c.alignment;
        ui.Layout({1080, 1920});
        for (std::size_t i = 0; i < children.size(); ++i) {
            ExpectRect(children.at(i)->rect(), c.expected.at(i), "alignment " + std::to_string(static_cast<int>(c.alignment)));
        }
    }
}

}  // namespace
