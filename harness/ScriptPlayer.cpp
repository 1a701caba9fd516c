#include "harness/ScriptPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/runner/PlayerScript.h"
#include "harness/SwipeSender.h"

namespace app {
namespace {

constexpr double kEpsilon = 1e-9;
// Each tap of a double tap is held long enough to count as a tap for the pointer's swipe
// recogniser, and the second press comes well within the input's multi-tap time.
constexpr double kDoubleTapHoldSeconds = 0.05;
constexpr double kDoubleTapGapSeconds = 0.15;  // press to press
static_assert(kDoubleTapGapSeconds < engine::InputSystem::kMultiTapSeconds);

}  // namespace

void ScriptPlayer::Update() {
    engine::InputSystem& input = engine::Input::system();
    // Keys pressed last frame are released now, so each is seen down for one frame.
    for (engine::Key key : keysToRelease_) input.KeyUp(key);
    keysToRelease_.clear();
    const double now = engine::Time::unscaledTime();
    while (next_ < events.size() && events[next_].time <= now + kEpsilon) Play(events[next_++]);
    AdvanceStroke(now);
}

void ScriptPlayer::Play(const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::Swipe: {
            // A swipe goes to the runner directly, so it must ask whether the game hears input.
            if (engine::Input::system().gameInputBlocked()) {
                engine::Log::Warning("input line " + std::to_string(event.line) + ": swipe held back while an ad shows");
                return;
            }
            engine::Ref<PlayerScript> runner = PlayerScript::instance;
            if (!runner) {
                // The boot scene has no runner to call.
                engine::Log::Warning("input line " + std::to_string(event.line) + ": no runner to swipe");
                return;
            }
            static constexpr RunnerSwipe kSwipes[] = {RunnerSwipe::Up, RunnerSwipe::Down, RunnerSwipe::Left,
                                                      RunnerSwipe::Right};
            SendRunnerSwipe(*runner, kSwipes[static_cast<std::size_t>(event.direction)]);
            return;
        }
        case ScriptEvent::Kind::Tap:
            strokes_.push_back({event.time, event.point, event.point, 0.0});
            return;
        case ScriptEvent::Kind::DoubleTap: {
            const engine::InputSystem& input = engine::Input::system();
            const glm::vec2 centre(input.screenWidth() / 2.0f, input.screenHeight() / 2.0f);
            strokes_.push_back({event.time, centre, centre, kDoubleTapHoldSeconds});
            strokes_.push_back({event.time + kDoubleTapGapSeconds, centre, centre, kDoubleTapHoldSeconds});
            return;
        }
        case ScriptEvent::Kind::Drag:
            strokes_.push_back({event.time, event.point, event.to, event.seconds});
            return;
        case ScriptEvent::Kind::Key:
            engine::Input::system().KeyDown(event.key);
            keysToRelease_.push_back(event.key);
            return;
        case ScriptEvent::Kind::Press:
            // A tap at the button's centre, so whatever covers it takes the tap as it would a finger's.
            if (const auto point = gameObject().engine().Service<engine::UiSystem>().FingerPoint(event.button)) {
                strokes_.push_back({event.time, *point, *point, 0.0});
            } else {
                engine::Log::Warning("input line " + std::to_string(event.line) + ": no button '" + engine::CutShort(event.button) +
                                     "' that a finger could press (missing, hidden, covered or not interactable)");
            }
            return;
    }
}

void ScriptPlayer::AdvanceStroke(double now) {
    if (strokes_.empty()) return;
    engine::InputSystem& input = engine::Input::system();
    const Stroke& stroke = strokes_.front();
    if (!fingerDown_) {
        if (now + kEpsilon < stroke.notBefore) return;
        input.FingerDown(0, stroke.from);
        fingerDown_ = true;
        fingerDownAt_ = now;
        fingerAt_ = stroke.from;
        return;
    }
    // The path is timed from the press, so a stroke that had to wait still takes its full time.
    const double progress =
        stroke.seconds <= 0.0 ? 1.0 : std::min(1.0, (now - fingerDownAt_ + kEpsilon) / stroke.seconds);
    const glm::vec2 at = glm::mix(stroke.from, stroke.to, static_cast<float>(progress));
    if (at != fingerAt_) {
        input.FingerMove(0, at);
        fingerAt_ = at;
    }
    if (progress >= 1.0) {
        // The next stroke presses a frame later at the earliest: the input drops a press of
        // a finger whose release it has not shown yet.
        input.FingerUp(0, stroke.to);
        fingerDown_ = false;
        strokes_.pop_front();
    }
}

}  // namespace app
