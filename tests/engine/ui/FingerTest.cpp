/*
 * Checks which buttons a finger could press, and that pressing by name rule obeys the same limits.
 * The main test builds a fresh holder and button for each case, lets the case alter them, runs a
 * frame and then compares three answers with one flag: the finger point, the list of pressable
 * buttons and the result of a press by rule. Where a point is given, a tap there must reach the
 * button too. Two further tests fix the order of the list and the choice between several accepted
 * buttons.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTest.h"

namespace {

// "Target" is a 200x200 button in the middle of the screen; each case changes it or puts
// something in front of it.
class FingerTest : public uitest::UiTest {
public:
    // The cover goes under the same holder as the target and is made after it, so it lies on top
    // and takes the press.
    engine::GameObject& MakeCover(engine::GameObject& holder, glm::vec2 offset) {
        engine::GameObject& cover = Widget("Cover", {0.5f, 0.5f}, {200, 200}, offset, &holder);
        cover.AddComponent<engine::Image>();
        return cover;
    }
};

struct FingerCase {
    std::string name;
    std::function<void(FingerTest&, engine::GameObject& target, engine::GameObject& holder)> make;
    bool pressable;
};

TEST_F(FingerTest, OnlyAShownInteractableButtonWhoseCentreIsFreeCanBePressedByAFinger) {
    using engine::GameObject;
    // The edge case still passes because only the centre counts: a cover moved by 150 spans x 590
    // to 790, while the target spans 440 to 640 with its centre at 540.
    const std::vector<FingerCase> cases{
        {"alone", [](FingerTest&, GameObject&, GameObject&) {}, true},
        {"under a picture", [](FingerTest& t, GameObject&, GameObject& h) { t.MakeCover(h, {0, 0}); }, false},
        {"under a picture that lets presses through",
         [](FingerTest& t, GameObject&, GameObject& h) {
             t.MakeCover(h, {0, 0}).GetComponent<engine::Image>()->raycastTarget = false;
         },
         true},
        {"under another button",
         [](FingerTest& t, GameObject&, GameObject& h) { t.MakeCover(h, {0, 0}).AddComponent<engine::Button>(); }, false},
        {"covered only at one edge", [](FingerTest& t, GameObject&, GameObject& h) { t.MakeCover(h, {150, 0}); }, true},
        {"hidden", [](FingerTest&, GameObject& target, GameObject&) { target.SetActive(false); }, false},
        {"greyed out",
         [](FingerTest&, GameObject& target, GameObject&) { target.GetComponent<engine::Button>()->interactable = false; },
         false},
        {"faded out", [](FingerTest&, GameObject&, GameObject& h) { h.AddComponent<engine::CanvasGroup>().alpha = 0.0f; },
         false},
        {"off the screen",
         [](FingerTest&, GameObject& target, GameObject&) {
             target.GetComponent<engine::RectTransform>()->SetAnchored({0.5f, 0.5f}, {200, 200}, {0, 1500});
         },
         false},
    };
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& holder = Widget("Holder", {0.5f, 0.5f}, {1080, 1920});
        engine::GameObject& target = Widget("Target", {0.5f, 0.5f}, {200, 200}, {0, 0}, &holder);
        target.AddComponent<engine::Image>();
        // The button's listener refers to this local, so the button has to be gone before the
        // round ends.
        int clicks = 0;
        target.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
        c.make(*this, target, holder);
        Frame();

        const auto point = ui.FingerPoint("Target");
        const std::vector<std::string> pressable = ui.FingerPressableButtons();
        EXPECT_EQ(point.has_value(), c.pressable);
        EXPECT_EQ(std::count(pressable.begin(), pressable.end(), "Target"), c.pressable ? 1 : 0);
        if (point) {
            Tap(*point);  // the real pointer path reaches it there
            EXPECT_EQ(clicks, 1);
        }
        // The tap may already have counted one click, so the press by rule is measured as a
        // difference: 2 - 1 for a pressable button, 0 - 0 otherwise.
        const int tapped = clicks;
        EXPECT_EQ(ui.PressTopmostPressable([](std::string_view name) { return name == "Target"; }), c.pressable);
        EXPECT_EQ(clicks - tapped, c.pressable ? 1 : 0) << "a press by rule follows the finger's rule";
        // Target and cover go with their holder, so the next round can use the same names again.
        engine.Destroy(holder);
        Frame();
    }
}

TEST_F(FingerTest, PressableButtonsAreListedByNameSortedAndOnce) {
    for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"b", -300}, {"a", 0}, {"b", 300}}) {
        engine::GameObject& object = Widget(name, {0.5f, 0.5f}, {200, 200}, {x, 0});
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
    }
    Frame();
    EXPECT_EQ(ui.FingerPressableButtons(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FingerTest, APressByRuleGoesToTheTopmostAcceptedButtonOnly) {
    std::vector<std::string> clicked;
    // The three buttons stand side by side without overlap, so topmost here means last in drawing
    // order, not covering another.
    for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{{"lowBack", -300}, {"Play", 0}, {"topBack", 300}}) {
        engine::GameObject& object = Widget(name, {0.5f, 0.5f}, {200, 200}, {x, 0});
        object.AddComponent<engine::Image>();
        // The name is copied into the listener because the list it comes from ends with the loop,
        // before the presses.
        object.AddComponent<engine::Button>().onClick.Add([&clicked, name = name] { clicked.push_back(name); });
    }
    Frame();
    const auto back = [](std::string_view name) { return name.ends_with("Back"); };
    EXPECT_TRUE(ui.PressTopmostPressable(back));
    EXPECT_FALSE(ui.PressTopmostPressable([](std::string_view name) { return name == "Nobody"; }));
    EXPECT_EQ(clicked, std::vector<std::string>{"topBack"});
}

}  // namespace
