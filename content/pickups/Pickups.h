#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/core/GameObject.h"

namespace content {

// The power-up pickups the run drops ahead of the runner, in this order: magnet, jetpack
// in the unicorn look, jetpack in the peacock look, double coins, double score. Each root
// carries the
// tagged trigger the runner's contact rules test.
std::vector<engine::Template> PowerUpPickups();

// The magnet's reach: a "CoinCollector" trigger zone on the runner that coins fly from
// once they enter it while the magnet is on.
void AddCoinCollector(engine::GameObject& player);

// The jetpack the runner wears, in either look, built below `holder` (for
// PlayerScript.jetPackObject and jetPackPeacockObject). Its back sits at the holder's origin.
void BuildUnicornJetpack(engine::GameObject& holder);
void BuildPeacockJetpack(engine::GameObject& holder);

// Short particle bursts: a coin taken, and a coin doubled while double coins are on. Each
// removes itself once played.
engine::Template CoinPickupBurst();
engine::Template DoubleCoinsBurst();

}  // namespace content
