/*
 * Presses on the screen through the UI fixture's pointer helpers and counts which buttons fire.
 * Each click handler adds to an integer owned by the test, so a test is a gesture followed by a
 * look at the counters. Tables of cases cover what may lie in front of a button and which taps
 * count as refused; further tests cover dragging, throwing handlers, the press animation and
 * pressing by name. Destroying an object is followed by a frame before its absence is relied on.
 */
#include "engine/ui/Button.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTest.h"

namespace {

// Two 200x200 buttons overlap in the middle of the screen: Under at (440,860)-(640,1060),
// and a cover in front of it, shifted right by 100.
class ButtonTest : public uitest::UiTest {
protected:
    // Adds an Image for the pointer to hit and a Button to react. The handler keeps a reference to
    // clicks, so that integer must outlive the button or at least its last click.
    engine::Button& MakeButton(const std::string& name, glm::vec2 position, int& clicks) {
        engine::GameObject& object = Widget(name, {0.5f, 0.5f}, {200, 200}, position);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    // Under spans x 440 to 640 and the shifted cover 540 to 740, so x = 590 lies in both, 460 in
    // Under alone, and (100,100) in neither.
    static constexpr glm::vec2 kOverlap{590, 960};
    static constexpr glm::vec2 kUnderOnly{460, 960};
    static constexpr glm::vec2 kNowhere{100, 100};

    int underClicks = 0;
    engine::Button& under = MakeButton("Under", {0, 0}, underClicks);
};

struct CoverCase {
    std::string name;
    // Turns the cover, which already has its Image, into the obstacle for this case.
    std::function<void(engine::GameObject& cover)> make;
    bool underFires;
    bool coverFires;
};

TEST_F(ButtonTest, APressGoesToTheTopmostRaycastTargetAndOnlyAnInteractableOneFires) {
    const auto button = [](engine::GameObject& cover) { cover.AddComponent<engine::Button>(); };
    const std::vector<CoverCase> cases{
        {"an interactable button on top takes it", button, false, true},
        {"a greyed-out button on top blocks it",
         [&](engine::GameObject& cover) { cover.AddComponent<engine::Button>().interactable = false; }, false, false},
        {"a plain picture on top blocks it", [](engine::GameObject&) {}, false, false},
        {"a picture that is no raycast target lets it through",
         [](engine::GameObject& cover) { cover.GetComponent<engine::Image>()->raycastTarget = false; }, true, false},
        {"an inactive button lets it through",
         [&](engine::GameObject& cover) {
             button(cover);
             cover.SetActive(false);
         },
         true, false},
        {"a disabled button component leaves a plain picture that blocks",
         [&](engine::GameObject& cover) { cover.AddComponent<engine::Button>().SetEnabled(false); }, false, false},
    };
    for (const CoverCase& c : cases) {
        // Created after Under with the same parent, so it lies in front.
        engine::GameObject& cover = Widget("Cover", {0.5f, 0.5f}, {200, 200}, {100, 0});
        cover.AddComponent<engine::Image>();
        // Has to come before the handler is attached: the cover has no Button until make adds one,
        // and in some cases it never gets one.
        c.make(cover);
        int coverClicks = 0;
        if (auto coverButton = cover.GetComponent<engine::Button>()) coverButton->onClick.Add([&] { ++coverClicks; });
        underClicks = 0;

        Tap(kOverlap);
        EXPECT_EQ(underClicks, c.underFires ? 1 : 0) << c.name;
        EXPECT_EQ(coverClicks, c.coverFires ? 1 : 0) << c.name;
        // The cover's handler refers to coverClicks, which ends with this iteration; destroying
        // the cover and running a frame also leaves Under uncovered for the next case.
        engine.Destroy(cover);
        Frame();
    }
}

struct RefusedCase {
    std::string name;
    bool interactable;
    // Where the pointer is released; the press itself always starts on Under.
    glm::vec2 liftAt;
    int refusals;
    int clicks;
};

TEST_F(ButtonTest, OnlyAWholeTapOnAGreyedButtonIsHeardAsRefused) {
    const std::vector<RefusedCase> cases{
        {"a tap on a greyed button", false, kUnderOnly, 1, 0},
        {"a press on a greyed button lifted elsewhere", false, kNowhere, 0, 0},
        {"a tap on an interactable button", true, kUnderOnly, 0, 1},
    };
    for (const RefusedCase& c : cases) {
        int refusals = 0;
        under.interactable = c.interactable;
        const auto handler = under.onRefusedClick.Add([&refusals] { ++refusals; });
        underClicks = 0;
        Down(kUnderOnly);
        Up(c.liftAt);
        EXPECT_EQ(refusals, c.refusals) << c.name;
        EXPECT_EQ(underClicks, c.clicks) << c.name;
        // The handler refers to this iteration's refusals, so leaving it attached would have the
        // next case write to a variable that is gone.
        under.onRefusedClick.Remove(handler);
    }
}

TEST_F(ButtonTest, APressOnAChildPictureReachesTheButtonAboveIt) {
    // Anchored to Under's lower left corner at (440,860), the icon's centre is (425,885) and it
    // covers (400,860) to (450,910). The tap at x = 405 thus hits the icon but lies outside the
    // button's own rect, and the click has to travel up to the parent.
    engine::GameObject& icon = Widget("Icon", {0, 0}, {50, 50}, {-15, 25}, &under.gameObject());
    icon.AddComponent<engine::Image>();
    Tap({405, 865});  // on the part of the icon that sticks out of the button
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonTest, ATapAtTheEdgeStillClicksThoughTheButtonShrinksUnderIt) {
    // One unit inside the corner at (440,860). The shrinking while held draws the edge inwards
    // past the pointer, and the release must still count as over the button.
    Tap({441, 861});
    EXPECT_EQ(underClicks, 1);
}

// The gestures share one running count, so each expectation includes the clicks before it: 0 until
// the drag that comes back, then 1 to the end.
TEST_F(ButtonTest, ItClicksOnlyWhenThePressEndsOverTheSameButton) {
    Down(kUnderOnly);
    EXPECT_EQ(underClicks, 0) << "a press alone does not click";
    input.MouseMove(kNowhere);
    Frame();
    Up(kNowhere);
    EXPECT_EQ(underClicks, 0) << "released elsewhere";

    Down(kNowhere);
    Up(kUnderOnly);
    EXPECT_EQ(underClicks, 0) << "pressed elsewhere";

    Down(kUnderOnly);
    input.MouseMove(kNowhere);
    Frame();
    input.MouseMove(kUnderOnly);
    Up(kUnderOnly);
    EXPECT_EQ(underClicks, 1) << "dragged out and back";

    Down(kUnderOnly);
    // The press began on an interactable button, so the state has to be checked again at the
    // release.
    under.interactable = false;
    Up(kUnderOnly);
    EXPECT_EQ(underClicks, 1) << "turned off while held";
}

TEST_F(ButtonTest, GameplayStillSeesThePointerThatPressedAButton) {
    // Feeds the input system directly and steps frame by frame, so that the button state can be
    // read in the very frame of the press and of the release.
    input.MouseDown(kUnderOnly);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    input.MouseUp(kUnderOnly);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(underClicks, 1);
}

TEST_F(ButtonTest, AThrowingClickHandlerIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    // Added after the counting handler, which still runs: the click is counted once and the
    // exception is logged with the button's name.
    under.onClick.Add([] { throw std::runtime_error("no shop today"); });
    int otherClicks = 0;
    MakeButton("Other", {0, -400}, otherClicks);

    Tap(kUnderOnly);
    EXPECT_EQ(underClicks, 1);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains("Under")) << log.errors().front();
    EXPECT_TRUE(log.contains("no shop today"));

    // Other sits 400 below the middle (540,960), so its centre is (540,560). Its click shows that
    // the input and later frames still work.
    Tap({540, 560});
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonTest, ItShrinksWhileHeldAndSpringsBackAfterTheRelease) {
    // Measures what is drawn rather than the layout rect. Under is the sole picture here, so its
    // quad is the first.
    const auto width = [&] {
        const auto quads = Quads();
        return quads.at(0).max.x - quads.at(0).min.x;
    };
    EXPECT_FLOAT_EQ(width(), 200.0f);
    Down(kUnderOnly);
    EXPECT_FLOAT_EQ(width(), 200.0f * under.pressedScale);
    Up(kUnderOnly);
    // The width is still short of 200 right after the release, so the return is spread over frames
    // instead of jumping.
    EXPECT_LT(width(), 200.0f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(width(), 200.0f);
}

TEST_F(ButtonTest, PressByNameClicksTheLiveInteractableButtonOfThatName) {
    int otherClicks = 0;
    engine::Button& other = MakeButton("Other", {0, -400}, otherClicks);

    EXPECT_TRUE(ui.PressByName("Under"));
    EXPECT_EQ(underClicks, 1);
    EXPECT_FALSE(ui.PressByName("Nobody"));

    // A refused press returns false and runs no handler, so the count at the end is 1 from the one
    // accepted press.
    other.interactable = false;
    EXPECT_FALSE(ui.PressByName("Other"));
    other.interactable = true;
    other.gameObject().SetActive(false);
    EXPECT_FALSE(ui.PressByName("Other"));
    other.gameObject().SetActive(true);
    EXPECT_TRUE(ui.PressByName("Other"));
    EXPECT_EQ(otherClicks, 1);

    // After the following frame the reference under refers to a destroyed component and must not
    // be used again.
    engine.Destroy(under.gameObject());
    Frame();
    EXPECT_FALSE(ui.PressByName("Under"));
}

}  // namespace
