#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Easing.h"

namespace engine {

enum class TweenLoop {
    Once,      // stops at the end it plays towards
    PingPong,  // turns round at each end and goes on (a pulsing button)
};

// Plays a change over `duration` seconds along an easing curve, forward (from its start
// to its end) or in reverse. The progress stays where it is while the component is
// disabled or its object inactive. Reverse walks the same curve backwards, so a popup
// closes the way it opened.
class Tween : public Behaviour {
public:
    float duration = 0.3f;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::Once;
    // Real time, for menus that animate while the game's time is frozen.
    bool useUnscaledTime = false;
    // A one-way play reached its end.
    Event<> onFinished;

    // Both go on from the current progress and show it at once.
    void PlayForward();
    void PlayReverse();
    // Jumps to a fraction of the way (0 start, 1 end) and stops.
    void Sample(float progress);

    bool isPlaying() const { return playing_; }
    float progress() const { return progress_; }

protected:
    // `eased` is the curve's value: 0 at the start, 1 at the end, beyond for overshoots.
    virtual void Apply(float eased) = 0;
    void Update() override;

private:
    void Play(float direction);
    void Show() { Apply(Evaluate(ease, progress_)); }

    float progress_ = 0.0f;
    float direction_ = 1.0f;
    bool playing_ = false;
};

}  // namespace engine
