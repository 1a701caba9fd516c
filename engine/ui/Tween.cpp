/*
 * Advances a progress between 0 and 1 and hands its eased value to Apply. Play sets the direction
 * and keeps the progress, Sample sets the progress and stops, and Update steps it by elapsed time
 * over duration.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Tween::PlayForward() { Play(1.0f); }
void Tween::PlayReverse() { Play(-1.0f); }

void Tween::Play(float direction) {
    direction_ = direction;
    playing_ = true;
    Show();
}

void Tween::Sample(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    playing_ = false;
    Show();
}

void Tween::Update() {
    if (!playing_) return;
    const TimeState& clock = gameObject().engine().time();
    const double delta = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    float length = duration;
    if (const UiSystem* ui = gameObject().engine().TryService<UiSystem>(); ui && loop == TweenLoop::Once) {
        // A transitionScale of 0 makes one-way tweens finish in one update; looping ones keep
        // their pace.
        length *= std::clamp(ui->transitionScale, 0.0f, 1.0f);
    }
    // A zero length takes the whole way in one step and avoids the division.
    const float step = length > 0.0f ? static_cast<float>(delta) / length : 1.0f;
    float next = progress_ + direction_ * step;
    bool finished = false;
    const float end = direction_ > 0.0f ? 1.0f : 0.0f;
    if (direction_ > 0.0f ? next >= end : next <= end) {
        if (loop == TweenLoop::PingPong) {
            // From 0.9 forward by 0.2, next is 1.1 and becomes 0.9, now heading back.
            next = std::clamp(2.0f * end - next, 0.0f, 1.0f);  // the overshoot bounces back
            direction_ = -direction_;
        } else {
            next = end;
            playing_ = false;
            finished = true;
        }
    }
    progress_ = next;
    Show();
    // Invoked last, with the final state stored and shown, so a listener can start the tween
    // again.
    if (finished) onFinished.Invoke();
}

}  // namespace engine
