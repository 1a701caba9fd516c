#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

// Closes its dialogue `timeToDisable` seconds of real time after it is shown, so it also
// closes over a frozen game.
class AutoDisableDialogue : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DialogueToDisable;
    float timeToDisable = 2.0f;

protected:
    void OnEnable() override;

private:
    engine::Coroutine CloseLater();
};

// Removes its object `destroyTime` seconds after it starts.
class DestroyAfterTime : public engine::Behaviour {
public:
    float destroyTime = 1.0f;

protected:
    void Start() override;
};

// Removes its object as soon as it exists: a marker for builders only.
class DestroyOnStart : public engine::Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void Awake() override;
};

// Keeps its object across scene loads.
class DoNotDistroy : public engine::Behaviour {
protected:
    void Start() override;
};
