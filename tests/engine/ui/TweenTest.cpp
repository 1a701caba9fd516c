/*
 * Checks easing curves and the components that move, scale and fade objects over time. Each test
 * starts a tween or transition, advances the clock by frames of known length and compares the
 * object with the value worked out from the curve. The frames are the only thing that moves time
 * on, so the number of frames times their length says how far a play has come. Besides plain runs
 * the tests cover a moving parent, loops, shortened motion, reverse play and frozen game time.
 */
#include "engine/ui/Tween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Transitions.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using engine::Ease;

struct CurveCase {
    std::string name;
    Ease ease;
    float atHalf;
};

TEST(Easing, EveryCurveRunsFromZeroToOneAndIsFoundByName) {
    const std::vector<CurveCase> cases{
        {"linear", Ease::Linear, 0.5f},         {"easeInQuad", Ease::QuadIn, 0.25f},
        {"easeOutQuad", Ease::QuadOut, 0.75f},   {"easeInOutQuad", Ease::QuadInOut, 0.5f},
        {"easeInBack", Ease::BackIn, -0.0877f},  {"easeOutBack", Ease::BackOut, 1.0877f},
        {"easeInSine", Ease::SineIn, 0.2929f},   {"easeOutSine", Ease::SineOut, 0.7071f},
        {"easeInOutSine", Ease::SineInOut, 0.5f}, {"easeOutElastic", Ease::ElasticOut, 1.0221f},
    };
    for (const CurveCase& c : cases) {
        Ease found = Ease::Linear;
        ASSERT_TRUE(engine::EaseFromName(c.name, found)) << c.name;
        EXPECT_EQ(found, c.ease) << c.name;
        // Both ends are compared exactly, because a finished tween is expected to rest precisely
        // on its target.
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(engine::Evaluate(c.ease, 1.5f), 1.0f) << c.name << " past the end";
        // The back curves leave the range of 0 to 1 on the way, with -0.0877 and 1.0877 at the
        // middle, so callers must not take the result for a clamped fraction.
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.atHalf, 1e-3) << c.name;
    }
    // An unknown name must leave the caller's value alone, so a preset default survives a failed
    // lookup.
    Ease untouched = Ease::BackIn;
    EXPECT_FALSE(engine::EaseFromName("easeSideways", untouched));
    EXPECT_EQ(untouched, Ease::BackIn);
}

class TweenTest : public uitest::UiTest {
protected:
    void Frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    engine::GameObject& mover = engine.CreateObject("Mover");
};

TEST_F(TweenTest, MoveToReachesTheWorldTargetAlongItsCurveAndSaysSoOnce) {
    mover.transform().SetPosition({0, 0, 0});
    int finished = 0;
    auto& tween = engine::MoveTween::MoveTo(mover, {10, 0, -4}, 1.0f, Ease::QuadIn);
    tween.onFinished.Add([&] { ++finished; });
    Frames(5);
    EXPECT_NEAR(mover.transform().position().x, 2.5f, 1e-4);  // a quarter of the way at half time
    // This makes 1.1 s for a move of 1 s: the extra frame shows that the object stops at the
    // target and that the end is not reported twice.
    Frames(6);
    EXPECT_EQ(mover.transform().position(), glm::vec3(10, 0, -4));
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(finished, 1);

    // A new target starts from where the object is and reuses the component.
    EXPECT_EQ(&engine::MoveTween::MoveTo(mover, {0, 0, 0}, 0.5f), &tween);
    // The listener added above stays with the reused component, which is why the count goes on to
    // 2.
    Frames(5);
    EXPECT_EQ(mover.transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, MoveToLocalFollowsAParentThatMovesDuringTheMove) {
    engine::GameObject& parent = engine.CreateObject("Parent");
    mover.transform().SetParent(&parent.transform());
    mover.transform().SetLocalPosition({0, 0, 0});
    engine::MoveTween::MoveToLocal(mover, {4, 0, 0}, 1.0f);
    Frames(5);
    // Moving the parent halfway must not disturb the local path: the object ends at local (4, 0,
    // 0), which is (4, 0, 100) in the world.
    parent.transform().SetPosition({0, 0, 100});
    Frames(6);
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(4, 0, 0));
    EXPECT_EQ(mover.transform().position(), glm::vec3(4, 0, 100));
}

TEST_F(TweenTest, APingPongScaleTransitionPulsesBackAndForthWithoutEnding) {
    auto& pulse = mover.AddComponent<engine::ScaleTransition>();
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(2.0f);
    pulse.duration = 1.0f;
    pulse.loop = engine::TweenLoop::PingPong;
    int finished = 0;
    pulse.onFinished.Add([&] { ++finished; });
    pulse.PlayForward();

    std::vector<float> seen;
    // A step of 0.25 s is a quarter of the way, so the scale turns at 2.0 in the fourth frame and
    // at 1.0 in the eighth. The tenth leaves it at 1.5 on its way up.
    for (int i = 0; i < 10; ++i) {
        Frame(0.25);
        seen.push_back(mover.transform().localScale().x);
    }
    const std::vector<float> expected{1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << "frame " << i;
    EXPECT_TRUE(pulse.isPlaying());
    EXPECT_EQ(finished, 0);

    pulse.SetEnabled(false);  // a disabled transition holds still
    Frames(3);
    EXPECT_NEAR(mover.transform().localScale().x, 1.5f, 1e-4);
    pulse.SetEnabled(true);
    // The time spent disabled is not made up: one quarter step leads from 1.5 to 1.75, in the same
    // direction as before.
    Frame(0.25);
    EXPECT_NEAR(mover.transform().localScale().x, 1.75f, 1e-4);
}

// The scale multiplies the duration of a one-way play. At 0.5 a 1 s play takes 0.5 s, so 0.25 s
// brings it halfway, to 1.5; at 0.25 it is already over. A ping-pong loop keeps its pace and shows
// 1.25.
TEST_F(TweenTest, LessMotionShortensOneWayTransitionsButNotPulses) {
    struct Case {
        engine::TweenLoop loop;
        float scale;
        float seenAfterAQuarter;  // the scale after 0.25 s of a 1 s play from 1 to 2
    };
    const Case cases[] = {{engine::TweenLoop::Once, 1.0f, 1.25f},
                          {engine::TweenLoop::Once, 0.5f, 1.5f},
                          {engine::TweenLoop::Once, 0.25f, 2.0f},
                          {engine::TweenLoop::PingPong, 0.5f, 1.25f}};
    for (const Case& c : cases) {
        ui.transitionScale = c.scale;
        auto& grow = mover.AddComponent<engine::ScaleTransition>();
        grow.from = glm::vec3(1.0f);
        grow.to = glm::vec3(2.0f);
        grow.duration = 1.0f;
        grow.loop = c.loop;
        grow.PlayForward();
        Frame(0.25);
        EXPECT_NEAR(mover.transform().localScale().x, c.seenAfterAQuarter, 1e-4) << c.scale;
        EXPECT_EQ(grow.isPlaying(), c.seenAfterAQuarter < 2.0f);
        engine.Destroy(grow);
        // A frame of no length lets the removal take effect without moving time, before the next
        // case adds its own transition to the same object.
        Frame(0.0);
    }
    ui.transitionScale = 1.0f;
}

TEST_F(TweenTest, PlayingInReverseWalksBackToTheStart) {
    engine::GameObject& popup = Widget("Popup", {0.5f, 0.5f}, {100, 100});
    auto& slide = popup.AddComponent<engine::MoveTransition>();
    slide.from = {0, -2000};
    slide.to = {0, 0};
    slide.duration = 0.4f;
    slide.ease = Ease::BackOut;
    // Puts the popup at its end position without playing, as the starting point for the way back.
    slide.Sample(1.0f);
    auto& rect = *popup.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, 0));

    slide.PlayReverse();
    Frames(2);  // half way back, on the same overshooting curve
    // The reverse run reads the same curve from 1 down to 0. At the middle the curve gives 1.0877,
    // so y is about 175, beyond the end position, before the popup drops to -2000.
    EXPECT_NEAR(rect.anchoredPosition.y, -2000.0f + 2000.0f * engine::Evaluate(Ease::BackOut, 0.5f), 1e-2);
    Frames(3);
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(0, -2000));
    EXPECT_FALSE(slide.isPlaying());
}

TEST_F(TweenTest, FrozenTimeStopsGameTimeTweensButNotUnscaledOnes) {
    auto& gameTime = mover.AddComponent<engine::ScaleTransition>();
    engine::GameObject& menu = Widget("Menu", {0.5f, 0.5f}, {100, 100});
    menu.AddComponent<engine::Image>();
    auto& fade = menu.AddComponent<engine::FadeTransition>();
    fade.useUnscaledTime = true;
    // Equal durations leave the choice of clock as the difference that matters between the two.
    fade.duration = gameTime.duration = 0.3f;
    engine::Time::SetTimeScale(0.0f);
    gameTime.PlayForward();
    fade.PlayForward();
    // The test adds no CanvasGroup itself; the fade supplies one, and starting it applies the
    // first value before any frame has run.
    EXPECT_FLOAT_EQ(menu.GetComponent<engine::CanvasGroup>()->alpha, 0.0f) << "shown at once";
    Frames(4);
    EXPECT_EQ(mover.transform().localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(menu.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // The group's alpha has to reach the drawn quad as well, not just the component.
    EXPECT_FLOAT_EQ(Quads().at(0).color.a, 1.0f);
}

}  // namespace
