#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTest.h"

namespace {

class FingerTest : public uitest::UiTest {};

// "Target" is a 200x200 button in the middle of the screen; each case changes it or puts
// something in front of it.
class FingerCases : public FingerTest {
public:
    engine::GameObject& MakeCover(engine::GameObject& holder, glm::vec2 offset) {
        engine::GameObject& cover = Widget("Cover", {0.5f, 0.5f}, {200, 200}, offset, &holder);
        cover.AddComponent<engine::Image>();
        return cover;
    }
};

TEST_F(FingerCases, OnlyAShownInteractableButtonWhoseCentreIsFreeCanBePressedByAFinger) {
    using Make = std::function<void(FingerCases&, engine::GameObject&, engine::GameObject&)>;
    const std::vector<std::pair<std::string, std::pair<Make, bool>>> cases{
        {"alone", {[](FingerCases&, engine::GameObject&, engine::GameObject&) {}, true}},
        {"under a picture", {[](FingerCases& t, engine::GameObject&, engine::GameObject& h) { t.MakeCover(h, {0, 0}); }, false}},
        {"under a picture that lets presses through",
         {[](FingerCases& t, engine::GameObject&, engine::GameObject& h) {
              t.MakeCover(h, {0, 0}).GetComponent<engine::Image>()->raycastTarget = false;
          },
          true}},
        {"under another button", {[](FingerCases& t, engine::GameObject&, engine::GameObject& h) {
                                      t.MakeCover(h, {0, 0}).AddComponent<engine::Button>();
                                  },
                                  false}},
        {"covered only at one edge", {[](FingerCases& t, engine::GameObject&, engine::GameObject& h) {
                                          t.MakeCover(h, {150, 0});
                                      },
                                      true}},
        {"hidden", {[](FingerCases&, engine::GameObject& target, engine::GameObject&) { target.SetActive(false); }, false}},
        {"greyed out",
         {[](FingerCases&, engine::GameObject& target, engine::GameObject&) {
              target.GetComponent<engine::Button>()->interactable = false;
          },
          false}},
        {"faded out", {[](FingerCases&, engine::GameObject&, engine::GameObject& h) {
                           h.AddComponent<engine::CanvasGroup>().alpha = 0.0f;
                       },
                       false}},
        {"off the screen",
         {[](FingerCases&, engine::GameObject& target, engine::GameObject&) {
              target.GetComponent<engine::RectTransform>()->SetAnchored({0.5f, 0.5f}, {200, 200}, {0, 1500});
          },
          false}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        engine::GameObject& holder = Widget("Holder", {0.5f, 0.5f}, {1080, 1920});
        engine::GameObject& target = Widget("Target", {0.5f, 0.5f}, {200, 200}, {0, 0}, &holder);
        target.AddComponent<engine::Image>();
        int clicks = 0;
        target.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
        c.first(*this, target, holder);
        Frame();

        const auto point = ui.FingerPoint("Target");
        const std::vector<std::string> pressable = ui.FingerPressableButtons();
        EXPECT_EQ(point.has_value(), c.second);
        EXPECT_EQ(std::count(pressable.begin(), pressable.end(), "Target"), c.second ? 1 : 0);
        if (point) {
            Tap(*point);  // the real pointer path reaches it there
            EXPECT_EQ(clicks, 1);
        }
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

}  // namespace
