/*
 * Builds the settings popup under a given root and returns it switched off, leaving the opening to
 * the caller. VolumeSlider and Switch make the controls and hand back the slider or the label,
 * which BuildSettingsPanel stores on the SettingsScreen; the buttons call that same behaviour
 * through a Ref. Apart from the close button, controls are placed by their distance below the
 * card's top, so a new one needs a free stretch there.
 */
#include "content/screens/SettingsPanel.h"

#include <functional>
#include <string>
#include <utility>

#include "content/screens/Panels.h"
#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/SettingsScreen.h"

namespace content {

namespace {

using engine::GameObject;

constexpr glm::vec4 kTrack = Rgb(0xD9DDF2);
constexpr glm::vec4 kFill = Rgb(0x2EC4B6);

// A labelled volume bar `down` below the card's top; the whole bar takes presses and drags.
engine::Slider& VolumeSlider(GameObject& card, const std::string& name, const std::string& label, float down) {
    engine::Text& words = Write(Placed(card, name + "Label", {{0.5f, 1.0f}, {760.0f, 80.0f}, {0.0f, -down}}), label, 52, kScreenBlue);
    words.alignment = engine::TextAnchor::MiddleLeft;
    // The bar sits 100 below its label, so a slider at 230 has its bar at 330, and the next label
    // at 450 clears it.
    GameObject& bar = Placed(card, name, {{0.5f, 1.0f}, {720.0f, 60.0f}, {-20.0f, -down - 100.0f}});
    Round(bar, kTrack);
    GameObject& fill = Stretched(bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Round(fill, kFill);
    // Wider than the 60-unit bar is tall, so it stands out from the track; it starts at the bar's
    // left end, the low end of the range.
    GameObject& handle = Disc(bar, "Handle", {{0.0f, 0.5f}, glm::vec2(100.0f)}, kWhite);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    slider.handleRect = handle.GetComponent<engine::RectTransform>();
    slider.SetRange(0.0f, 1.0f);
    return slider;
}

// An on/off button `down` below the card's top; returns its label, which shows the state.
engine::Ref<engine::Text> Switch(GameObject& card, const std::string& name, const std::string& label, float down,
                                 std::function<void()> press) {
    GameObject& button = AddButton(card, name, label, kMenuLook, {{0.5f, 1.0f}, {760.0f, 150.0f}, {0.0f, -down}}, 48,
                                   std::move(press));
    // Relies on AddButton nesting a "Label" inside a "Face". Neither lookup is tested, so renaming
    // either child there breaks this line.
    return button.FindChild("Face")->FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

GameObject& BuildSettingsPanel(GameObject& root) {
    GameObject& panel = Stretched(root, "SettingsPanel", {0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetActive(false);  // it wakes, its sliders wired, when first opened
    GameObject& card = PopupCard(panel, "Settings", {920.0f, 1560.0f});
    auto& screen = panel.AddComponent<SettingsScreen>();
    screen.musicSlider = VolumeSlider(card, "MusicSlider", "\u266B Music", 230.0f);
    screen.effectsSlider = VolumeSlider(card, "EffectsSlider", "\u266A Effects", 450.0f);
    // Copied into each handler below, since they run after this function and its local references
    // are gone.
    const engine::Ref<SettingsScreen> settings = screen;
    // The wording is only the starting text; the stored label lets the screen change it. The two
    // switches are 170 apart and 150 tall, which leaves a gap of 20.
    screen.motionLabel = Switch(card, "ReducedMotionButton", "Reduced motion: off", 715.0f, [settings] { settings->ToggleReducedMotion(); });
    screen.paletteLabel = Switch(card, "ColourBlindButton", "Colour-blind colours: off", 885.0f,
                                 [settings] { settings->ToggleColourBlindPalette(); });
    Write(Placed(card, "ControlsTitle", {{0.5f, 1.0f}, {760.0f, 80.0f}, {0.0f, -1010.0f}}), "Controls", 52, kScreenBlue);
    Write(Placed(card, "Controls", {{0.5f, 1.0f}, {800.0f, 300.0f}, {0.0f, -1195.0f}}),
          "Keys: arrows or WASD swipe,\nSpace double taps, Esc goes back,\nF11 fullscreen\n"
          "Gamepad: stick or pad swipe,\nA double taps, Back goes back",
          40, kScreenBlue);
    // Anchored to the card's bottom edge, so it keeps its place there if the card's height
    // changes, while the controls above follow the top.
    AddButton(card, "SettingsCloseButton", "\u2715 Close", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 110.0f}}, 56,
              [settings] { settings->Close(); });
    return panel;
}

}  // namespace content
