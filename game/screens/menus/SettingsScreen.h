#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The settings popup of the main menu: its sliders show the stored music and effects
// volumes when it opens, and a move of either is stored and heard at once; the motion
// switch stores "reducedMotion" (1 on) and shortens the interface's transitions at once; the
// palette switch turns the colour-blind palette of hurdles and pickups on and off.
class SettingsScreen : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::Text> motionLabel;
    engine::Ref<engine::Text> paletteLabel;

    static constexpr const char* kReducedMotionKey = "reducedMotion";
    // With reduced motion one-way transitions take this share of their time.
    static constexpr float kReducedTransitionScale = 0.5f;

    // The stored motion setting, for the scene's start.
    static void ApplyReducedMotion();
    void ToggleReducedMotion();
    void ToggleColourBlindPalette();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowStored();
};
