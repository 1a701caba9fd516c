#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin at the bottom left, y up
    glm::vec2 deltaPosition{0.0f};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // quick successive taps at one place count up
};

enum class Key {
    Escape,  // the device back key
    Left, Right, Up, Down,
    A, D, W, S,
    Space, Enter, F, F11, P,
    PageUp, PageDown,
    Count
};

// Key from its name as scripts and key bindings write it ("Escape", "Left", "a", "Space").
bool KeyFromName(std::string_view name, Key& key);

// One thing a back-end or a script feeds the input, as a run's record keeps it.
struct InputEvent {
    enum class Kind : std::uint8_t { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, Wheel, KeyDown, KeyUp, ScreenSize };
    static constexpr int kKinds = static_cast<int>(Kind::ScreenSize) + 1;
    Kind kind = Kind::FingerDown;
    int id = 0;  // finger id or key index
    glm::vec2 position{0.0f};  // for the wheel, its notches in y; for a screen size, its width and height

    bool operator==(const InputEvent&) const = default;
};

// This frame's touches, primary pointer and keys. Back-ends and scripted runs feed events
// between frames; BeginFrame turns them into the state the frame reads.
class InputSystem : public EngineSystem {
public:
    // --- feeding ----------------------------------------------------------------------
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);
    void MouseDown(glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void MouseUp(glm::vec2 position);
    // Notches of a mouse wheel; turned away from the player is positive.
    void MouseWheel(float notches);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetScreenSize(int width, int height);
    // Takes any event as the calls above would, but never diverted: how a replay plays its record.
    // A key index out of range is dropped.
    void Feed(const InputEvent& event);
    // Told every event that reaches the game, in order, so a run can be recorded.
    Event<const InputEvent&> fed;
    // While set, the back-ends' events go here instead of to the game: a replay plays its
    // record and the person's clicks and keys work the replay's controls.
    std::function<void(const InputEvent&)> divert;

    // --- reading ----------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for a bad index.
    const Touch& GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    glm::vec2 mousePosition() const { return pointerPosition_; }
    // The wheel's notches this frame.
    float mouseWheel() const { return wheel_; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    bool portraitLocked() const { return portraitLocked_; }
    void LockPortrait() { portraitLocked_ = true; }
    // While set (a full-screen ad shows), game code reads no touches, presses or keys; the
    // interface still follows the pointer, so the ad's own button works.
    void SetGameInputBlocked(bool blocked) { gameInputBlocked_ = blocked; }
    bool gameInputBlocked() const { return gameInputBlocked_; }

    void BeginFrame() override;

    // Quick successive taps within this time and distance raise the tap count.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapPixels = 40.0f;

private:
    using EventKind = InputEvent::Kind;
    struct KeyState {
        bool down = false, up = false, held = false;
    };
    struct FingerHistory {
        int fingerId;
        glm::vec2 lastTapPosition;
        float lastTapTime;
        int tapCount;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void FromBackEnd(const InputEvent& event);
    void Apply(const InputEvent& event, float now);
    Touch* FindTouch(int fingerId);
    int TapCountFor(int fingerId, glm::vec2 position, float now);

    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<FingerHistory> taps_;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    glm::vec2 pointerPosition_{0.0f};
    float wheel_ = 0.0f;
    int pointerFinger_ = -1;  // the finger that drives the primary pointer, -1 for none
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    bool portraitLocked_ = false;
    bool gameInputBlocked_ = false;
};

// Game code's view of the running engine's input.
class Input {
public:
    static InputSystem& system() { return Engine::current().Service<InputSystem>(); }
    static int touchCount() { return open() ? system().touchCount() : 0; }
    // Throws std::out_of_range for a bad index, also while input is blocked.
    static const Touch& GetTouch(int index) {
        if (!open()) throw std::out_of_range("touch index " + std::to_string(index) + " while input is blocked");
        return system().GetTouch(index);
    }
    static bool GetMouseButtonDown(int button) { return open() && system().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return open() && system().GetMouseButtonUp(button); }
    static bool GetMouseButton(int button) { return open() && system().GetMouseButton(button); }
    static glm::vec2 mousePosition() { return system().mousePosition(); }
    static float mouseWheel() { return open() ? system().mouseWheel() : 0.0f; }
    static bool GetKeyDown(Key key) { return open() && system().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return open() && system().GetKeyUp(key); }
    static bool GetKey(Key key) { return open() && system().GetKey(key); }

private:
    static bool open() { return !system().gameInputBlocked(); }
};

class Screen {
public:
    static int width() { return Input::system().screenWidth(); }
    static int height() { return Input::system().screenHeight(); }
    static void LockPortrait() { Input::system().LockPortrait(); }
};

}  // namespace engine
