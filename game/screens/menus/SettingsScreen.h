#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

// The settings popup of the main menu: its sliders show the stored music and effects
// volumes when it opens, and a move of either is stored and heard at once.
class SettingsScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;

    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
};
