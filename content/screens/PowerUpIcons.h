#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace content {

// What each power-up is drawn with wherever it is shown (store cards, the HUD's bars and
// badges): no two share one. The jetpack keeps its unicorn colours but is a pack with
// wings, so it never reads as the unicorn charge's horse.
enum class PowerIcon { Magnet, Jetpack, DoubleCoins, DoubleScore, UnicornRun };

// Draws the icon in white over `disc`, a round icon of the power-up's colour, `size` being
// about the height of the drawing in interface units. The drawing is a child "Glyph".
void DrawPowerIcon(engine::GameObject& disc, PowerIcon icon, float size);

}  // namespace content
