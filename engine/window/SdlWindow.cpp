/*
 * Opens an SDL window with an OpenGL ES 3.0 context and connects it to the engine. PumpEvents
 * drains SDL's queue and translates mouse, touch, keyboard and controller events into calls on the
 * InputSystem, while focus and size changes go to the audio, the renderer and the engine. The game
 * is drawn in a 9:16 picture centred in the surface, and pointer positions are converted to that
 * picture's pixels with the origin at the bottom left. FollowSurface must therefore have run
 * before any position is converted. Present swaps the buffers and, when a pacer is set, sleeps
 * until its deadline.
 */
#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#if defined(__SANITIZE_ADDRESS__)
// The session bus library holds a buffer until dbus_shutdown, which SDL calls only when
// its video shuts down, and ours stays up (see ConnectDisplay).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {
namespace {

// One constant for starting and for undoing, so a failed connection gives back exactly what it
// took.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
// Stick flicks: pressed beyond the first, let go below the second, so a shaky thumb
// does not repeat a swipe.
constexpr float kStickPress = 0.6f;
constexpr float kStickRelease = 0.3f;

// Scancodes name positions on the keyboard, not letters, so W, A, S and D stay together on other
// layouts. Keys without a meaning here give nullopt and are ignored.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        default: return std::nullopt;
    }
}

// Controller buttons become the same keys the keyboard sends, so the engine needs no separate
// handling for a pad.
std::optional<Key> KeyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

// SDL's video and the GL driver stay loaded for the rest of the process once a window
// opened: unloading Mesa leaves its memory unreachable, which leak checkers report, and
// loading it again for every window is slow.
bool SdlWindow::ConnectDisplay(const WindowOptions& options, std::string& error) {
    // Set only after both the video and the GL library have loaded, so a failed attempt can be
    // repeated by a later call.
    static bool started = false;
    if (started) return true;
    // SDL reads the windows' class from the environment once, as its video starts.
    if (!options.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 1);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 1);
    }
    // Left to itself SDL falls back to its invisible offscreen driver when there is no
    // display, and a game nobody can see would run on. Offscreen is taken only by name
    // (SDL_VIDEODRIVER=offscreen, as the tests do); Wayland only when it names a display,
    // since its library complains on stderr otherwise.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // SDL_GetHint also sees the environment variable, so a driver named there is kept.
        // Otherwise SDL tries the listed drivers from left to right.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        // Undoes the successful start above, so the next attempt begins from the same state as
        // this one.
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    started = true;
    return true;
}

// Owns the SDL handles of one window. They are filled in one by one while opening, so the
// destructor has to cope with those still null.
struct SdlWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_GameController* pad = nullptr;

    ~Native() {
        if (pad) SDL_GameControllerClose(pad);
        // The context goes before the window it was created for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // Touches come as touches: SDL's copy of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // The hints above are set first because SDL's video may start in this call.
    if (!ConnectDisplay(options, error)) return nullptr;
    auto native = std::make_unique<Native>();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With high DPI allowed, the surface can have more pixels than the window has units. Sizes for
    // drawing therefore come from SDL_GL_GetDrawableSize and mouse positions are scaled by the
    // window size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window) {
        error = SDL_GetError();
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        // Returning drops native, whose destructor closes the window already made.
        return nullptr;
    }
    // This acts on the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::optional<FramePacer> pacer;
    if (options.paced) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(native->window);
        // The pacer gets a rate of 0 when the display or its mode cannot be read.
        pacer.emplace(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(native), pacer));
}

// The clock starts here, so the first TakeFrameTime measures from the opening of the window.
SdlWindow::SdlWindow(std::unique_ptr<Native> native, std::optional<FramePacer> pacer)
    : native_(std::move(native)), lastTick_(SDL_GetPerformanceCounter()), pacer_(pacer) {}

// Defaulted here, where Native is a complete type, because the unique_ptr must be able to call its
// destructor.
SdlWindow::~SdlWindow() = default;

// Finds the largest 9:16 picture in the surface and centres it. A surface of 1920x1080 is too
// wide: the width becomes 607.5, rounded to 608, with x at 656. One of 1080x2400 is too tall: the
// height becomes 1920, with y at 240.
SdlWindow::Picture SdlWindow::FitPicture(int surfaceWidth, int surfaceHeight) {
    // A surface may report no size at all; at least one pixel each way keeps later sizes above
    // zero.
    surfaceWidth = std::max(surfaceWidth, 1);
    surfaceHeight = std::max(surfaceHeight, 1);
    Picture p{surfaceWidth, surfaceHeight, 0, 0, surfaceWidth, surfaceHeight};
    // Compare 9 * height with 16 * width to stay in whole numbers.
    if (static_cast<long>(surfaceWidth) * 16 > static_cast<long>(surfaceHeight) * 9) {
        p.width = std::max(1, static_cast<int>(std::lround(surfaceHeight * 9.0 / 16.0)));
        p.x = (surfaceWidth - p.width) / 2;
    } else {
        p.height = std::max(1, static_cast<int>(std::lround(surfaceWidth * 16.0 / 9.0)));
        p.y = (surfaceHeight - p.height) / 2;
    }
    return p;
}

void SdlWindow::FollowSurface(Engine& engine) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    const Picture fitted = FitPicture(w, h);
    // The picture depends on the surface size alone, so comparing that is enough. pictureSent_
    // forces the first call through. Services are told only on a change, so they should be
    // registered before that first call.
    if (pictureSent_ && fitted.surfaceWidth == picture_.surfaceWidth && fitted.surfaceHeight == picture_.surfaceHeight) return;
    picture_ = fitted;
    if (auto* input = engine.TryService<InputSystem>()) input->SetScreenSize(picture_.width, picture_.height);
    if (auto* render = engine.TryService<RenderSystem>()) {
        render->SetScreenSize(picture_.width, picture_.height);
        render->SetSurface(picture_.surfaceWidth, picture_.surfaceHeight, picture_.x, picture_.y);
    }
    pictureSent_ = true;
}

// Focus and minimising are folded into one state and only its changes are passed on: losing focus
// and then being minimised pauses once, and play resumes when both are undone.
void SdlWindow::UpdatePause(Engine& engine) {
    const bool paused = !focused_ || minimised_;
    if (paused == paused_) return;
    paused_ = paused;
    if (auto* audio = engine.TryService<AudioSystem>()) audio->SetPaused(paused);
    engine.SendApplicationPause(paused);
}

// Mouse events come in window units, which may differ from surface pixels, so they are first
// turned into fractions of the window, the form touches already have.
glm::vec2 SdlWindow::ToPicture(float windowX, float windowY) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(native_->window, &windowWidth, &windowHeight);
    return NormalisedToPicture(windowX / static_cast<float>(std::max(windowWidth, 1)),
                               windowY / static_cast<float>(std::max(windowHeight, 1)));
}

// Takes fractions from the top left and gives picture pixels from the bottom left. With a
// 1920x1080 surface and a 608 wide picture at x 656, the point (0.5, 0.25) becomes 960 - 656 = 304
// and 0.75 * 1080 = 810. A point in the bars beside the picture is clamped to its nearest edge.
glm::vec2 SdlWindow::NormalisedToPicture(float x, float y) const {
    const float surfaceX = x * static_cast<float>(picture_.surfaceWidth);
    const float fromBottom = (1.0f - y) * static_cast<float>(picture_.surfaceHeight);
    return {std::clamp(surfaceX - static_cast<float>(picture_.x), 0.0f, static_cast<float>(picture_.width)),
            std::clamp(fromBottom - static_cast<float>(picture_.y), 0.0f, static_cast<float>(picture_.height))};
}

// Gives each finger a small id, its index in fingers_, that stays the same while it is down; -1
// marks a free slot. If fingers take slots 0 and 1 and the first lifts, the next one down gets 0
// while the other keeps 1. Without allocate, an unknown finger gives -1.
int SdlWindow::FingerSlot(std::int64_t sdlFinger, bool allocate) {
    auto it = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin());
    if (!allocate) return -1;
    it = std::find(fingers_.begin(), fingers_.end(), -1);
    // Growing the vector invalidates old iterators, so the one insert returns is used from here
    // on.
    if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), -1);
    *it = sdlFinger;
    return static_cast<int>(it - fingers_.begin());
}

// Turns one stick axis into key presses, remembering in stickHeld_ which side is down: 1, -1 or 0.
// Moving to 0.7 presses the positive key, easing back to 0.4 lies between the thresholds and keeps
// it, and 0.2 lets it go.
void SdlWindow::Stick(InputSystem& input, float value, Key negative, Key positive, int axis) {
    int& held = stickHeld_[axis];
    const int wanted = value > kStickPress ? 1 : value < -kStickPress ? -1 : std::abs(value) < kStickRelease ? 0 : held;
    if (wanted == held) return;
    // A stick thrown straight from one side to the other releases the old key before it presses
    // the new one.
    if (held != 0) input.KeyUp(held > 0 ? positive : negative);
    if (wanted != 0) input.KeyDown(wanted > 0 ? positive : negative);
    held = wanted;
}

bool SdlWindow::PumpEvents(Engine& engine) {
    InputSystem* input = engine.TryService<InputSystem>();
    // Read before the queue is drained, so an F11 press that arrives in the loop below is acted on
    // by a later call at the earliest.
    if (input && input->GetKeyDown(Key::F11)) ToggleFullscreen();
    // Runs ahead of the events so that pointer positions among them are converted with an
    // up-to-date picture.
    FollowSurface(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.SendApplicationQuit();
                // Leaves at once, with any events behind this one still unread.
                return false;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: FollowSurface(engine); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    default: break;
                }
                // Called after any window event, since UpdatePause itself ignores those that
                // change nothing.
                UpdatePause(engine);
                break;
            case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION: {
                if (!input) break;
                if (e.type == SDL_MOUSEMOTION) {
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    input->MouseMove(ToPicture(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                } else if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    const glm::vec2 at = ToPicture(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    e.type == SDL_MOUSEBUTTONDOWN ? input->MouseDown(at) : input->MouseUp(at);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (input && e.wheel.which != SDL_TOUCH_MOUSEID) {
                    // A flipped wheel reports its direction reversed, so the sign is turned back:
                    // 1.5 flipped counts as -1.5. preciseY keeps the fractions that smooth wheels
                    // send.
                    const float notches = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                    input->MouseWheel(notches);
                }
                break;
            case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: {
                if (!input) break;
                // Only a touch going down may claim a slot; a move or a lift from an unknown
                // finger is dropped below.
                const int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                const glm::vec2 at = NormalisedToPicture(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERDOWN) input->FingerDown(id, at);
                if (e.type == SDL_FINGERMOTION) input->FingerMove(id, at);
                if (e.type == SDL_FINGERUP) {
                    input->FingerUp(id, at);
                    // Freed after FingerUp has used the id, so another finger can take it.
                    fingers_[static_cast<std::size_t>(id)] = -1;
                }
                break;
            }
            case SDL_KEYDOWN: case SDL_KEYUP: {
                // The system's repeats are dropped, so a key held down counts as one press.
                if (e.key.repeat) break;
                const auto key = KeyOf(e.key.keysym.scancode);
                if (!key) break;
                if (input) e.type == SDL_KEYDOWN ? input->KeyDown(*key) : input->KeyUp(*key);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // The first controller stays in use; others are ignored while it is open.
                if (!native_->pad) native_->pad = SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // For a removal, which is an instance id, whereas for an addition it is a device
                // index, so the open pad's own instance id is looked up to compare.
                if (native_->pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(native_->pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(native_->pad);
                    native_->pad = nullptr;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: {
                const auto key = KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (input && key) e.type == SDL_CONTROLLERBUTTONDOWN ? input->KeyDown(*key) : input->KeyUp(*key);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                if (!input) break;
                // The axis runs from -32768 to 32767, so full left comes out a hair below -1,
                // which the thresholds do not mind.
                const float value = static_cast<float>(e.caxis.value) / 32767.0f;
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(*input, value, Key::Left, Key::Right, 0);
                // SDL's vertical axis grows downwards, so the negative side is Up.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Stick(*input, value, Key::Up, Key::Down, 1);
                break;
            }
            default: break;
        }
    }
    return true;
}

// Each call restarts the measurement, so it should be called once a frame; a second call would get
// only the time since the first.
double SdlWindow::TakeFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    return seconds;
}

// The wait comes after the swap, so the next frame reads the input just before it is drawn.
void SdlWindow::Present() {
    SDL_GL_SwapWindow(native_->window);
    if (!pacer_) return;
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The deadline is in seconds on the performance counter's clock, the same as now. A frame that
    // is already late gives zero or less and does not sleep.
    const double wait = pacer_->Deadline(now) - now;
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Switches between the window and the full screen in one of two ways. spanning_ remembers which
// way was used going in, so that coming back undoes the same one.
void SdlWindow::ToggleFullscreen() {
    SDL_Window* window = native_->window;
    if (!fullscreen_) {
        // Saved before anything changes, because afterwards SDL would report the full-screen place
        // and size.
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        // A bare X server has no window manager to frame the window or take it full
        // screen: SDL would only believe it went full screen. There the window itself
        // is made borderless and as large as its display.
        int top = 0;
        SDL_Rect display{};
        // A top border of 0 is taken as the sign that nothing frames the window. Should SDL not
        // know the display, its index of -1 is raised to 0, the first display.
        spanning_ = SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) == 0 && top == 0 &&
                    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) == 0;
        if (spanning_) {
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
            // fullscreen_ is still false here, so the next toggle tries to enter again.
            return;
        }
        fullscreen_ = true;
        return;
    }
    if (spanning_) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    } else {
        SDL_SetWindowFullscreen(window, 0);
    }
    // Not every video driver gives the window its old size back by itself.
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    fullscreen_ = false;
}

}  // namespace engine
