#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// A behaviour whose methods a scene button can call by name. A name it does not know does
// nothing, as a call by name without a receiver does.
class NamedMethods {
public:
    virtual ~NamedMethods() = default;
    virtual void CallMethod(std::string_view name) = 0;
};

// A clickable scene object that passes the click on, 0.2 s later, to a named method of
// `scriptToCall`, with a click sound; without a target it does nothing at all.
class MyButtonScript : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> scriptToCall;  // should also be NamedMethods
    std::string methodToInvoke;
    engine::Ref<engine::AudioSource> soundOnClick;

protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnMouseDown() override;

private:
    void CallTarget();
};
