#pragma once

#include <glm/glm.hpp>

#include "engine/render/Material.h"

// Hurdles and pickups in one of two palettes: the game's usual one, or one that players
// with any common colour blindness tell apart. Content registers each material that changes
// with its colour-blind-safe colour. The stored choice "colourBlindPalette" (1 on) recolours
// them all at once; renderers share their materials, so what is on the track changes too.
class ColourPalette {
public:
    static constexpr const char* kColourBlindKey = "colourBlindPalette";

    static bool ColourBlindStored();
    // Keeps the material's colour as its usual one and shows the palette in use on it.
    static void Register(const engine::MaterialPtr& material, const glm::vec4& safeColour);
    // Shows the stored palette: at the scene's start and after a switch.
    static void Apply();
    static void Toggle();
    // Every registered material back in its usual colour, as at program start.
    static void ShowUsual();

private:
    static void Show(bool colourBlind);
    static bool colourBlindShown;
};
