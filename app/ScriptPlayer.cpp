/*
 * Steps through a list of timed events once per frame and turns each due one into a runner call or
 * a press in the input system. The list must be in time order, because the loop stops at the first
 * event not yet due. Presses are remembered in members, so that the next Update can release them
 * before it plays anything new.
 */
#include "app/ScriptPlayer.h"

#include "engine/core/Time.h"
#include "game/runner/PlayerScript.h"

namespace app {

void ScriptPlayer::Update() {
    engine::InputSystem& input = engine::Input::system();
    // Presses made last frame are released now, so each is seen down for one frame.
    for (engine::Key key : keysToRelease_) input.KeyUp(key);
    keysToRelease_.clear();
    if (releasePointer_) {
        input.FingerUp(0, pointer_);
        releasePointer_ = false;
    }
    // The small slack keeps rounding in the summed frame times from pushing an event one frame
    // late.
    const double now = engine::Time::unscaledTime();
    while (next_ < events.size() && events[next_].time <= now + 1e-9) Play(events[next_++]);
}

void ScriptPlayer::Play(const ScriptEvent& event) {
    engine::InputSystem& input = engine::Input::system();
    switch (event.kind) {
        case ScriptEvent::Kind::Swipe: {
            engine::Ref<PlayerScript> runner = PlayerScript::instance;
            switch (event.direction) {
                case ScriptEvent::Direction::Up: runner->UpSwiped(); break;
                case ScriptEvent::Direction::Down: runner->DownSwiped(); break;
                case ScriptEvent::Direction::Left: runner->LeftSwiped(); break;
                case ScriptEvent::Direction::Right: runner->RightSwiped(); break;
            }
            return;
        }
        case ScriptEvent::Kind::Tap:
            pointer_ = event.point;
            input.FingerDown(0, pointer_);
            releasePointer_ = true;
            return;
        case ScriptEvent::Kind::Key:
            input.KeyDown(event.key);
            keysToRelease_.push_back(event.key);
            return;
    }
}

}  // namespace app
