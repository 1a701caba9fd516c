#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Template.h"

namespace engine {
class Engine;
}

namespace content {

// The four looks of the track, numbered as the active theme is.
enum class Theme : int { Fernhollow = 0, Saltmarrow = 1, Cindervale = 2, Wrenmoor = 3 };

// The themes' names, by Theme, as the data tables and the report know them.
inline constexpr std::array<const char*, 4> kThemeNames{"fernhollow", "saltmarrow", "cindervale", "wrenmoor"};
inline const char* ThemeName(Theme theme) { return kThemeNames.at(static_cast<std::size_t>(theme)); }

// Hurdle templates in a theme's look, each with the tagged colliders the runner's contact
// rules test. A template's root is the hurdle's origin on the ground at the middle of its
// lane; it extends along +z.
std::vector<engine::Template> RedTrains(Theme theme);
std::vector<engine::Template> GreenTrains(Theme theme);
std::vector<engine::Template> SlantTrains(Theme theme);
std::vector<engine::Template> SmallBarigades(Theme theme);
std::vector<engine::Template> LargeBarigades(Theme theme);

// Coin sets: rows of coins along +z for one lane. A set's root is placed 3 units up.
std::vector<engine::Template> CoinSets();
// One coin of the jetpack trail.
engine::Template JetpackCoin();

// The "ObjectPoolingManager" object with its six factories, filled with the templates above.
void BuildObjectPools(engine::Engine& engine);

}  // namespace content
