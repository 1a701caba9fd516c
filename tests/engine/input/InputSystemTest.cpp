/*
 * Feeds finger, mouse and key events to an input system and checks what its getters answer. The
 * tests queue events, run a frame through the fixture, and ask afterwards, so the answers depend
 * on how many frames have passed since an event. The key name test at the end needs no engine.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    void Frame(double dt = 1.0 / 60.0) { engine.RunFrame(dt); }

    engine::Engine engine;
    // The initialiser uses engine, so engine must stay declared above it. The engine owns the
    // system; this is a borrowed reference.
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
};

TEST_F(InputSystemTest, TheFirstFingerDrivesThePrimaryPointer) {
    input.FingerDown(3, {100, 200});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 200));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);

    input.FingerDown(4, {500, 500});  // a second finger does not move the pointer
    input.FingerMove(3, {130, 260});
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(130, 260));
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, 60));

    input.FingerUp(3, {130, 260});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input.touchCount(), 1);  // the ended touch is gone, the second finger stays
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

TEST_F(InputSystemTest, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    input.MouseDown({10, 10});
    input.MouseUp({12, 10});
    // Escape goes down after the release, and the release is held back to the second frame, so the
    // key waits with it and reads as pressed there.
    input.KeyDown(engine::Key::Escape);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Escape));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(input.GetKey(engine::Key::Escape));
}

TEST_F(InputSystemTest, QuickTapsAtOnePlaceCountUp) {
    auto tap = [&](glm::vec2 at) {
        input.FingerDown(0, at);
        Frame(0.05);
        // Read while the finger is down: two frames after the lift the ended touch is gone and
        // GetTouch(0) would throw.
        const int count = input.GetTouch(0).tapCount;
        input.FingerUp(0, at);
        Frame(0.05);
        Frame(0.05);
        return count;
    };
    EXPECT_EQ(tap({300, 300}), 1);
    // About 5.4 units from the first tap, near enough to count as the same place.
    EXPECT_EQ(tap({305, 298}), 2);
    EXPECT_EQ(tap({600, 300}), 1);  // elsewhere
    Frame(0.5);
    EXPECT_EQ(tap({600, 300}), 1);  // too late
}

TEST(InputKeys, NamesAreReadWithoutCase) {
    engine::Key key{};
    ASSERT_TRUE(engine::KeyFromName("Escape", key));
    EXPECT_EQ(key, engine::Key::Escape);
    ASSERT_TRUE(engine::KeyFromName("LEFT", key));
    EXPECT_EQ(key, engine::Key::Left);
    EXPECT_FALSE(engine::KeyFromName("Hyper", key));
}

}  // namespace
