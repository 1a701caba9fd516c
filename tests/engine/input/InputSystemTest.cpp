/*
 * Feeds touches, mouse and keys to engine::InputSystem as a back-end would and checks what game
 * code can then ask about them. Fed events become visible when a frame begins, so the tests
 * alternate between feeding and Frame. The later tests listen through fed, play events back
 * through Feed and turn them aside with divert.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    void Frame(double dt = 1.0 / 60.0) { engine.RunFrame(dt); }

    engine::Engine engine;
    // The engine owns the system and the fixture keeps a reference, so engine has to be declared
    // first.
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
    // The movement since the last frame: 130 - 100 and 260 - 200.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(30, 60));

    input.FingerUp(3, {130, 260});
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // A lifted finger is still listed in the frame that reports the release, and drops out in the
    // one after.
    Frame();
    EXPECT_EQ(input.touchCount(), 1);  // the ended touch is gone, the second finger stays
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

TEST_F(InputSystemTest, APressAndReleaseBetweenTwoFramesAreSeenInTwoFrames) {
    input.MouseDown({10, 10});
    input.MouseUp({12, 10});
    input.KeyDown(engine::Key::Escape);
    // The press is shown alone. The release waits for the next frame, and the key fed after it
    // waits too, so events are not seen out of order.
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
        const int count = input.GetTouch(0).tapCount;
        // The count is read while the finger is down. The two frames after the release let the
        // ended touch be reported and then removed, so the next tap is touch 0 again.
        input.FingerUp(0, at);
        Frame(0.05);
        Frame(0.05);
        return count;
    };
    EXPECT_EQ(tap({300, 300}), 1);
    // Only 5 and 2 units from the first tap, so it counts as the same place; 600 is too far and
    // starts again at 1.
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

namespace {

using Kind = engine::InputEvent::Kind;

// What a back-end feeds is told to a recording in order; fed again through Feed into a
// fresh input, it gives the same frame.
TEST_F(InputSystemTest, FedEventsAreToldInOrderAndPlayBackTheSame) {
    std::vector<engine::InputEvent> told;
    // Has to listen before anything is fed, or the list would lack the first events.
    input.fed.Add([&told](const engine::InputEvent& event) { told.push_back(event); });
    input.SetScreenSize(540, 960);
    input.FingerDown(0, {10, 20});
    input.KeyDown(engine::Key::Space);
    input.MouseWheel(2.0f);
    const std::vector<engine::InputEvent> expected = {{Kind::ScreenSize, 0, {540, 960}},
                                                      {Kind::FingerDown, 0, {10, 20}},
                                                      {Kind::KeyDown, static_cast<int>(engine::Key::Space), {}},
                                                      {Kind::Wheel, 0, {0, 2}}};
    EXPECT_EQ(told, expected);
    Frame();

    engine::InputSystem again;
    // This input belongs to no engine, so the test calls BeginFrame itself to make the fed events
    // visible.
    for (const engine::InputEvent& event : told) again.Feed(event);
    again.BeginFrame();
    EXPECT_EQ(again.screenWidth(), 540);
    EXPECT_EQ(again.screenHeight(), 960);
    EXPECT_EQ(again.touchCount(), input.touchCount());
    EXPECT_EQ(again.GetKeyDown(engine::Key::Space), input.GetKeyDown(engine::Key::Space));
    EXPECT_EQ(again.mouseWheel(), input.mouseWheel());
    EXPECT_EQ(again.mousePosition(), input.mousePosition());
}

// While diverted, the back-ends' events reach only the diversion; a replay's Feed still
// reaches the game. Stored events are not trusted.
TEST_F(InputSystemTest, ADiversionTakesTheBackEndsEventsButNotTheRecords) {
    std::vector<engine::InputEvent> diverted;
    int told = 0;
    input.fed.Add([&told](const engine::InputEvent&) { ++told; });
    input.divert = [&diverted](const engine::InputEvent& event) { diverted.push_back(event); };
    // These two calls come from the back-end side and end up in the diversion, which is why two
    // events are counted there and Escape is not down.
    input.KeyDown(engine::Key::Escape);
    input.SetScreenSize(10, 10);
    input.Feed({Kind::KeyDown, static_cast<int>(engine::Key::Enter), {}});
    // No key has the code 999. Of the three events given to Feed only two are told to listeners:
    // Enter and the screen size.
    input.Feed({Kind::KeyDown, 999, {}});
    input.Feed({Kind::ScreenSize, 0, {1e12f, -5.0f}});
    Frame();
    EXPECT_EQ(diverted.size(), 2u);
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Enter));
    // The width of 1e12 is held to 65536 and the height of -5 is raised to 1.
    EXPECT_EQ(input.screenWidth(), 1 << 16);
    EXPECT_EQ(input.screenHeight(), 1);
}

}  // namespace
