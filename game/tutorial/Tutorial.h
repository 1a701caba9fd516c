#pragma once

#include "engine/core/Component.h"
#include "game/screens/run/HudController.h"

// A trigger on the tutorial stretch. A show trigger slows the game to half speed and shows
// the next tutorial picture, once; the hide trigger after it restores full speed and hides
// that picture again.
class Tutorial : public engine::Behaviour {
public:
    bool deactive = false;  // true: show trigger, false: hide trigger
    engine::Ref<HudController> hc;

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Show();
    void Hide();
};
