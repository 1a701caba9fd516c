/*
 * Drives a real SdlWindow through SDL's event queue and checks what comes out on the engine's
 * side. The static helpers build raw SDL events and queue them; Pump then lets the window
 * translate the queue and runs one engine frame, after which the tests read the input system, the
 * audio system and the AppEvents record. Events queued before the same Pump therefore land in the
 * same frame, and several tests rely on that. The picture layout is checked separately by a
 * parameterised test that needs no window.
 */
#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {

using engine::Key;
using engine::SdlWindow;

// One surface size and the picture it should give. The initialiser of expected runs surface width,
// surface height, x, y, width, height.
struct FitCase {
    int surfaceWidth, surfaceHeight;
    SdlWindow::Picture expected;
};

class SdlWindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SdlWindowFit, KeepsThePicturePortraitNineBySixteenAndCentred) {
    const FitCase& c = GetParam();
    const SdlWindow::Picture p = SdlWindow::FitPicture(c.surfaceWidth, c.surfaceHeight);
    EXPECT_EQ(p.surfaceWidth, c.surfaceWidth);
    EXPECT_EQ(p.surfaceHeight, c.surfaceHeight);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

// Worked through for 1920x1080: the height limits the picture, 1080 * 9 / 16 = 607.5 is rounded to
// 608, and (1920 - 608) / 2 = 656 is left on each side. For 540x1200 the width limits it: 540 * 16
// / 9 = 960, leaving (1200 - 960) / 2 = 120 above and below.
INSTANTIATE_TEST_SUITE_P(Surfaces, SdlWindowFit,
                         ::testing::Values(FitCase{540, 960, {540, 960, 0, 0, 540, 960}},        // exact
                                           FitCase{1080, 1920, {1080, 1920, 0, 0, 1080, 1920}},  // HiDPI
                                           FitCase{1920, 1080, {1920, 1080, 656, 0, 608, 1080}},  // bars left and right
                                           FitCase{540, 1200, {540, 1200, 0, 120, 540, 960}}));  // bars above and below

// A plain behaviour that writes down what the application told it.
class AppEvents : public engine::Behaviour {
public:
    // In order of arrival. Tests compare the whole list, so a notice sent twice fails just as a
    // missing one does.
    std::vector<std::string> heard;

protected:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

// A real window on SDL's offscreen driver; events are pushed into SDL's queue as the
// platform would deliver them.
class SdlWindowTest : public ::testing::Test {
protected:
    // The steps depend on their order: the video driver is chosen before the window opens, the
    // systems exist before the first frame, and the queue is emptied before a test pushes its own
    // events.
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment, so the suite
        // can be run on another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = SdlWindow::Open({"window test", 540, 960, true, false, false, ""}, error);
        ASSERT_NE(window, nullptr) << error;
        engine = std::make_unique<engine::Engine>();
        // The engine takes ownership of each system; the fixture keeps a plain pointer to reach it
        // later.
        input = &engine->AddSystem(std::make_unique<engine::InputSystem>());
        audio = &engine->AddSystem(std::make_unique<engine::AudioSystem>());
        app = &engine->CreateObject("App").AddComponent<AppEvents>();
        // Pumping first moves what the platform has waiting into SDL's queue; a flush alone would
        // miss events not yet gathered, and they would turn up in the test's first Pump.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what opening the window queued
        engine->RunFrame(1.0 / 60.0);                     // started behaviours hear the application
    }

    // One turn of the main loop: events first, so that the frame sees them. Passes on the window's
    // answer, which turns false once a quit event has been handled.
    bool Pump() {
        const bool open = window->PumpEvents(*engine);
        engine->RunFrame(1.0 / 60.0);
        return open;
    }
    // SDL copies the event, so a local one will do. SDL_PushEvent returns 1 when the event was
    // queued and 0 when a filter dropped it, so the check catches both a filter and an error. A
    // failed ASSERT leaves just this helper, not the test that called it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Takes SDL's coordinates, with y counted down from the top of the window.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Takes x and y as fractions of the window from 0 to 1, y counted from the top, as SDL reports
    // touches.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Fills in the scancode and leaves the keysym's key code at zero, so the window has to map
    // keys by their physical position.
    static void KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.key.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    static void WindowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        Push(e);
    }
    static void PadButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.cbutton.type = type;
        e.cbutton.button = static_cast<Uint8>(button);
        Push(e);
    }
    // SDL's axes run from -32768 to 32767, and a negative value on a stick's vertical axis means
    // up.
    static void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.caxis.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Push(e);
    }

    // Members are destroyed in reverse order, so the engine and its systems go before the window
    // they were used with.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<engine::Engine> engine;
    // Borrowed from the engine, like the two pointers below, and valid as long as it lives.
    engine::InputSystem* input = nullptr;
    engine::AudioSystem* audio = nullptr;
    AppEvents* app = nullptr;
};

TEST_F(SdlWindowTest, TellsTheEngineThePictureSize) {
    // No event has been pushed, so the size has to come from pumping itself rather than from a
    // resize event.
    Pump();
    EXPECT_EQ(input->screenWidth(), 540);
    EXPECT_EQ(input->screenHeight(), 960);
}

TEST_F(SdlWindowTest, MousePositionsComeFromTheBottomLeft) {
    // 240 down from the top of a 960 high window is 960 - 240 = 720 up from the bottom.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 240);
    Pump();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_EQ(input->mousePosition(), glm::vec2(100, 720));

    SDL_Event move{};
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = 300;
    move.motion.y = 960;
    Push(move);
    // The move and the release share a pump; y = 960, the bottom edge for SDL, becomes 0.
    Mouse(SDL_MOUSEBUTTONUP, 300, 960);
    Pump();
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    EXPECT_EQ(input->mousePosition(), glm::vec2(300, 0));
}

TEST_F(SdlWindowTest, FingersGetSmallIdsAndPixelPositions) {
    // SDL's finger ids can be any number, so they are renumbered from 0 in order of arrival.
    // Positions are scaled and flipped: 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720.
    Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    Pump();
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->GetTouch(0).fingerId, 0);
    EXPECT_EQ(input->GetTouch(0).position, glm::vec2(270, 720));
    EXPECT_EQ(input->GetTouch(1).fingerId, 1);
    // 0.1 and 0.9 have no exact float form, hence the tolerance around 0.1 * 540 = 54 and (1 -
    // 0.9) * 960 = 96.
    EXPECT_NEAR(input->GetTouch(1).position.x, 54.0f, 1e-3f);
    EXPECT_NEAR(input->GetTouch(1).position.y, 96.0f, 1e-3f);

    Finger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    // Two frames pass before the next finger lands, so that the lifted touch is out of the list
    // and its id is free again.
    Pump();
    Pump();
    Finger(SDL_FINGERDOWN, 555, 0.2f, 0.2f);  // takes the id let go
    Pump();
    std::vector<int> ids;
    for (int i = 0; i < input->touchCount(); ++i) ids.push_back(input->GetTouch(i).fingerId);
    // The finger still down keeps id 1 and its place at the front; the newcomer follows it with
    // the reused id 0.
    EXPECT_EQ(ids, (std::vector<int>{1, 0}));
}

TEST_F(SdlWindowTest, KeysMapToTheGameKeysAndRepeatsAreDropped) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
    Pump();
    EXPECT_TRUE(input->GetKeyDown(Key::W));
    EXPECT_TRUE(input->GetKeyDown(Key::Escape));
    EXPECT_TRUE(input->GetKeyDown(Key::Enter));

    // W was not released, so this is the system's auto-repeat: the key must stay held without
    // counting as a new press.
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, true);
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Pump();
    EXPECT_FALSE(input->GetKeyDown(Key::W));
    EXPECT_TRUE(input->GetKey(Key::W));
    EXPECT_TRUE(input->GetKeyUp(Key::Escape));
}

// F11 from the keyboard goes in, F11 fed as a script does goes out; each time the picture
// is laid out for the surface the window now has.
TEST_F(SdlWindowTest, F11TogglesFullscreenAndThePictureFollowsEachSize) {
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    // Compares the two shapes by cross-multiplying, which avoids division: w / h equals 540 / 960
    // exactly when w * 960 equals h * 540.
    ASSERT_NE(desktop.w * 960, desktop.h * 540) << "a desktop of the window's shape cannot show the change";
    const SdlWindow::Picture full = SdlWindow::FitPicture(desktop.w, desktop.h);

    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11);
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_F11);
    // Several frames give the toggle and the new size time to reach the input system.
    for (int frame = 0; frame < 3; ++frame) Pump();
    EXPECT_EQ(window->picture().surfaceWidth, desktop.w);
    EXPECT_EQ(input->screenWidth(), full.width);
    EXPECT_EQ(input->screenHeight(), full.height);

    // Goes straight into the input system, past SDL's queue, so the window has to notice F11 there
    // as well.
    input->KeyDown(Key::F11);
    for (int frame = 0; frame < 3; ++frame) Pump();
    input->KeyUp(Key::F11);
    Pump();
    EXPECT_EQ(window->picture().surfaceWidth, 540);
    EXPECT_EQ(input->screenWidth(), 540);
    EXPECT_EQ(input->screenHeight(), 960);
}

TEST_F(SdlWindowTest, TheGamepadFlicksTheArrowsAndAJumps) {
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    Pump();
    EXPECT_TRUE(input->GetKeyDown(Key::Left));
    EXPECT_TRUE(input->GetKeyDown(Key::Space));

    // The stick acts as a key with two thresholds: -30000 presses Up, -15000 keeps it held without
    // a second press, and 500 near the centre lets go. The gap keeps a stick resting near one
    // threshold from flickering.
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    Pump();
    EXPECT_TRUE(input->GetKeyDown(Key::Up));
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -15000);  // easing off, not yet let go
    Pump();
    EXPECT_TRUE(input->GetKey(Key::Up));
    EXPECT_FALSE(input->GetKeyDown(Key::Up));
    // A single event crosses both sides, so one frame must carry the release of Up and the press
    // of Down.
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // straight across to down
    Pump();
    EXPECT_TRUE(input->GetKeyUp(Key::Up));
    EXPECT_TRUE(input->GetKeyDown(Key::Down));
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 500);
    Pump();
    EXPECT_TRUE(input->GetKeyUp(Key::Down));
}

TEST_F(SdlWindowTest, LosingFocusOrMinimisingPausesOnceAndComingBackResumes) {
    // Either event alone is a reason to pause; arriving together they must still give one notice.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(app->heard, (std::vector<std::string>{"pause"}));

    // Restoring removes one of the two reasons. The game resumes when the window is neither
    // minimised nor without focus.
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    Pump();
    EXPECT_TRUE(audio->paused()) << "still without focus";
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(app->heard, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(SdlWindowTest, ClosingTheWindowQuitsTheGameOnce) {
    EXPECT_TRUE(Pump());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Calls the window directly instead of Pump, so no frame runs: the quit notice must be
    // delivered while the events are being pumped.
    EXPECT_FALSE(window->PumpEvents(*engine));
    EXPECT_EQ(app->heard, (std::vector<std::string>{"quit"}));
}

}  // namespace
