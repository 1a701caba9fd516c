#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animation.h"

// Runs its object's animation `timeOfAnim` seconds, rests 4 s, and again for as long as it lives.
class AnimationCompleted : public engine::Behaviour {
public:
    float timeOfAnim = 1.0f;

protected:
    void Start() override;

private:
    void waittt();
    void waitt();

    engine::Ref<engine::Animation> Anim;
};

// Plays the animation on `plant` (or its parents) when the runner touches this trigger.
class AnimationPlay : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> plant;

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnTriggerEnter(engine::Collider& other) override;
};

// Closes its popup with the "PopupClose" clip and switches it off a second later. It also
// lets time run again, since the popup may have opened over a paused game.
class ReverseAnimationPlay : public engine::Behaviour {
public:
    void Done();

protected:
    void Start() override;

private:
    void DisablePopup();

    engine::Ref<engine::Animation> popupReverseAnimation;
};
