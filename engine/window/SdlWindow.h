#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FramePacer.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Lane Dash";
    int width = 540;  // in screen points; a HiDPI screen gives more pixels
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // Sleeps to the display's refresh (60 Hz where unknown) after each present, as the
    // swap does not always wait; off where frames should come as fast as they can.
    bool paced = true;
    std::string windowClass;  // the X11 WM_CLASS and Wayland app id; empty: the program's name
};

// The game's window with its OpenGL ES 3.0 context, through SDL. The picture is kept at
// 9:16 portrait whatever the window's shape, centred with black bars; pointer positions
// are reported within the picture. The window outlives the engine that draws into it.
class SdlWindow {
public:
    // False, with the reason in `error`, when there is no display to open a window on.
    // Open calls it too; calling it first tells a missing display from other failures.
    // The windows' class is the one of the first call.
    static bool ConnectDisplay(const WindowOptions& options, std::string& error);
    // Null, with the reason in `error`, when there is no display, the window cannot be
    // made (too large, say) or there is no OpenGL ES 3.0.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands the waiting events to the engine: pointer, touch, keys and gamepad to its
    // InputSystem, the picture size to its InputSystem and RenderSystem, focus changes to
    // its AudioSystem and behaviours. False once the window was closed; by then the
    // engine has sent OnApplicationQuit. F11 seen by the last frame, pressed or scripted,
    // toggles fullscreen; the picture follows every change of the surface's size.
    bool PumpEvents(Engine& engine);
    // The next PumpEvents sends the picture size again, to an engine that starts anew.
    void ResendPicture() { pictureSent_ = false; }
    // Real seconds since the previous call (the first call counts from the opening).
    double TakeFrameTime();
    // Shows the frame just drawn; when paced, then waits for the next frame's deadline.
    void Present();
    void ToggleFullscreen();

    // The picture inside the drawable surface, in pixels from the bottom left.
    struct Picture {
        int surfaceWidth, surfaceHeight;
        int x, y, width, height;
    };
    const Picture& picture() const { return picture_; }
    // Portrait 9:16, as large as fits the surface.
    static Picture FitPicture(int surfaceWidth, int surfaceHeight);

private:
    struct Native;
    SdlWindow(std::unique_ptr<Native> native, std::optional<FramePacer> pacer);

    // Lays the picture out again when the surface changed size (or was never sent).
    void FollowSurface(Engine& engine);
    void UpdatePause(Engine& engine);
    // A window position in points to a picture position in pixels, y up.
    glm::vec2 ToPicture(float windowX, float windowY) const;
    glm::vec2 NormalisedToPicture(float x, float y) const;
    int FingerSlot(std::int64_t sdlFinger, bool allocate);
    void Stick(InputSystem& input, float value, Key negative, Key positive, int axis);

    std::unique_ptr<Native> native_;
    Picture picture_{1, 1, 0, 0, 1, 1};
    bool pictureSent_ = false;
    bool fullscreen_ = false;
    bool spanning_ = false;  // fullscreen as a borderless window over the display
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // in points, before going fullscreen
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    std::uint64_t lastTick_ = 0;
    std::optional<FramePacer> pacer_;
    std::vector<std::int64_t> fingers_;  // SDL finger of each of our finger ids; -1 for a free id
    int stickHeld_[2] = {0, 0};          // -1, 0 or +1 for the left stick's x and y
};

}  // namespace engine
