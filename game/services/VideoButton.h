#pragma once

#include "engine/core/Component.h"

// On a button that asks for a rewarded video: greyed out while no video is ready, and back
// on by itself once one has loaded. A tap on it while greyed brings up the VideoNotice.
class VideoButton : public engine::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
