/*
 * Turns the events fed between frames into the touch, pointer and key state that one frame reads.
 * Back-end calls pass through FromBackEnd, which hands them to the divert function when one is set
 * and to Feed otherwise; Feed reports each accepted event to listeners and queues it, except a
 * screen size, which takes effect at once. BeginFrame clears the flags that last a single frame,
 * then lets Apply work through the queue in order. A finger that lands while the pointer is free
 * also drives it, so touch and mouse share one pointer state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Names here must be lower case, since KeyFromName lowers its input before comparing. Two names
// may share a key, as "escape" and "back" do.
constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"escape", Key::Escape}, {"back", Key::Escape}, {"left", Key::Left}, {"right", Key::Right},
    {"up", Key::Up},         {"down", Key::Down},   {"a", Key::A},       {"d", Key::D},
    {"w", Key::W},           {"s", Key::S},         {"space", Key::Space}, {"enter", Key::Enter},
    {"return", Key::Enter},  {"f", Key::F},         {"f11", Key::F11},   {"p", Key::P},
    {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
};

}  // namespace

bool KeyFromName(std::string_view name, Key& key) {
    std::string lower(name);
    // The parameter is unsigned because std::tolower is undefined for the negative values a plain
    // char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [n, k] : kKeyNames) {
        if (n == lower) {
            key = k;
            return true;
        }
    }
    return false;
}

void InputSystem::FingerDown(int fingerId, glm::vec2 position) { FromBackEnd({EventKind::FingerDown, fingerId, position}); }
void InputSystem::FingerMove(int fingerId, glm::vec2 position) { FromBackEnd({EventKind::FingerMove, fingerId, position}); }
void InputSystem::FingerUp(int fingerId, glm::vec2 position) { FromBackEnd({EventKind::FingerUp, fingerId, position}); }
void InputSystem::MouseDown(glm::vec2 position) { FromBackEnd({EventKind::MouseDown, 0, position}); }
void InputSystem::MouseMove(glm::vec2 position) { FromBackEnd({EventKind::MouseMove, 0, position}); }
void InputSystem::MouseUp(glm::vec2 position) { FromBackEnd({EventKind::MouseUp, 0, position}); }
void InputSystem::MouseWheel(float notches) { FromBackEnd({EventKind::Wheel, 0, {0.0f, notches}}); }
void InputSystem::KeyDown(Key key) { FromBackEnd({EventKind::KeyDown, static_cast<int>(key), {}}); }
void InputSystem::KeyUp(Key key) { FromBackEnd({EventKind::KeyUp, static_cast<int>(key), {}}); }

void InputSystem::SetScreenSize(int width, int height) {
    FromBackEnd({EventKind::ScreenSize, 0, {static_cast<float>(width), static_cast<float>(height)}});
}

void InputSystem::FromBackEnd(const InputEvent& event) {
    if (divert) {
        divert(event);
        return;
    }
    Feed(event);
}

void InputSystem::Feed(const InputEvent& event) {
    const bool keyed = event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp;
    // BeginFrame indexes keys_ with this id unchecked, so a bad index must not reach the queue.
    if (keyed && (event.id < 0 || event.id >= static_cast<int>(Key::Count))) return;
    fed.Invoke(event);
    if (event.kind == EventKind::ScreenSize) {
        // A stored size is not trusted: a side of a few billion pixels is no screen.
        constexpr float kLargestSide = 1 << 16;
        // The clamp comes before the cast, as converting a float outside int's range is undefined.
        // A width of 0 becomes 1.
        screenWidth_ = static_cast<int>(std::clamp(event.position.x, 1.0f, kLargestSide));
        screenHeight_ = static_cast<int>(std::clamp(event.position.y, 1.0f, kLargestSide));
        return;
    }
    queue_.push_back(event);
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) throw std::out_of_range("touch index " + std::to_string(index));
    return touches_[static_cast<std::size_t>(index)];
}

void InputSystem::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    wheel_ = 0.0f;
    for (KeyState& k : keys_) k.down = k.up = false;
    // Finished touches stay listed for the frame in which they ended and go here, before new
    // events are applied.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    const float now = Engine::exists() ? static_cast<float>(Engine::current().time().unscaledTime) : 0.0f;
    // A press and its release in one batch are shown in two frames, so every press is seen
    // going down before it goes up. Everything after such a release waits with it.
    std::size_t applied = 0;
    // With a key's down, up and down queued, the first frame applies one event and stops at the
    // release. The next frame clears the down flag, then applies the other two, so it reads up and
    // down as set and the key as held.
    for (; applied < queue_.size(); ++applied) {
        const InputEvent& e = queue_[applied];
        const bool releaseOfNewPress =
            (e.kind == EventKind::MouseUp && pointerDown_) ||
            (e.kind == EventKind::FingerUp && FindTouch(e.id) && FindTouch(e.id)->phase == TouchPhase::Began) ||
            (e.kind == EventKind::KeyUp && keys_[static_cast<std::size_t>(e.id)].down);
        if (releaseOfNewPress) break;
        Apply(e, now);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

void InputSystem::Apply(const InputEvent& e, float now) {
    switch (e.kind) {
        case EventKind::FingerDown: {
            if (FindTouch(e.id)) return;
            touches_.push_back({e.id, e.position, glm::vec2(0.0f), TouchPhase::Began, TapCountFor(e.id, e.position, now)});
            // The nested Apply skips the queue and the fed event, so listeners hear of the finger
            // alone and a replay derives the pointer again.
            if (pointerFinger_ < 0 && !pointerHeld_) {
                pointerFinger_ = e.id;
                Apply({EventKind::MouseDown, 0, e.position}, now);
            }
            return;
        }
        case EventKind::FingerMove: {
            if (Touch* t = FindTouch(e.id)) {
                // Moves add up within a frame: x going from 10 to 14 to 19 gives a delta of 9.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // Began outlasts a move in the same frame, because BeginFrame holds back a release
                // by that phase.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            if (e.id == pointerFinger_) pointerPosition_ = e.position;
            return;
        }
        case EventKind::FingerUp: {
            if (Touch* t = FindTouch(e.id)) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
            }
            // Other fingers still down do not inherit the pointer; it stays free until the next
            // press.
            if (e.id == pointerFinger_) {
                pointerFinger_ = -1;
                Apply({EventKind::MouseUp, 0, e.position}, now);
            }
            return;
        }
        case EventKind::MouseDown:
            pointerPosition_ = e.position;
            if (!pointerHeld_) pointerDown_ = true;
            pointerHeld_ = true;
            return;
        case EventKind::MouseMove:
            pointerPosition_ = e.position;
            return;
        case EventKind::MouseUp:
            pointerPosition_ = e.position;
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
            return;
        case EventKind::Wheel:
            wheel_ += e.position.y;
            return;
        case EventKind::KeyDown: {
            KeyState& k = keys_.at(static_cast<std::size_t>(e.id));
            // A repeated KeyDown for a held key sets no second down flag.
            if (!k.held) k.down = true;
            k.held = true;
            return;
        }
        case EventKind::KeyUp: {
            KeyState& k = keys_.at(static_cast<std::size_t>(e.id));
            if (k.held) k.up = true;
            k.held = false;
            return;
        }
        case EventKind::ScreenSize: return;  // taken when fed
    }
}

// The result points into touches_, so adding or erasing a touch can invalidate it.
Touch* InputSystem::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

// Each tap is measured against the same finger's previous one, press to press. Taps at one place
// at 0.0, 0.2 and 0.45 seconds count 1, 2 and 3, and one at 1.0 starts again at 1.
int InputSystem::TapCountFor(int fingerId, glm::vec2 position, float now) {
    auto it = std::find_if(taps_.begin(), taps_.end(), [fingerId](const FingerHistory& h) { return h.fingerId == fingerId; });
    if (it == taps_.end()) {
        taps_.push_back({fingerId, position, now, 1});
        return 1;
    }
    const bool quick = now - it->lastTapTime <= kMultiTapSeconds;
    const bool near = glm::length(position - it->lastTapPosition) <= kMultiTapPixels;
    it->tapCount = quick && near ? it->tapCount + 1 : 1;
    it->lastTapTime = now;
    it->lastTapPosition = position;
    return it->tapCount;
}

}  // namespace engine
