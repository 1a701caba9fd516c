#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "content/pickups/Pickups.h"
#include "content/track/Hurdles.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/support/ObjectTree.h"

// What the player tells apart on the track, each by the part that shows it from afar: the
// hurdles first, then the coins and the power-up pickups.
struct Lookout {
    const char* what;
    engine::Template made;
    const char* part;
    bool recoloured = true;  // by the colour-blind palette; coins stay gold in both
};

constexpr std::ptrdiff_t kHurdleKinds = 5;

inline std::vector<Lookout> Lookouts() {
    using content::Theme;
    const auto pickups = content::PowerUpPickups();
    return {
        {"red train", content::RedTrains(Theme::Saltmarrow).at(0), "Body"},
        {"green train", content::GreenTrains(Theme::Saltmarrow).at(1), "Body"},
        {"ramp", content::SlantTrains(Theme::Saltmarrow).at(0), "Deck"},
        {"fence to jump", content::SmallBarigades(Theme::Saltmarrow).at(0), "Stripe"},
        {"gate to roll under", content::LargeBarigades(Theme::Saltmarrow).at(0), "Stripe"},
        {"coins", content::CoinSets().at(0), "CoinMesh", false},
        {"magnet", pickups.at(0), "Halo"},
        {"unicorn jetpack", pickups.at(1), "Halo"},
        {"peacock jetpack", pickups.at(2), "Halo"},
        {"double coins", pickups.at(3), "Halo"},
        {"double score", pickups.at(4), "Halo"},
    };
}

// One of each on the track ahead, as a run places them.
inline std::vector<engine::Ref<engine::GameObject>> PlaceLookouts(engine::Engine& engine) {
    std::vector<engine::Ref<engine::GameObject>> placed;
    float z = 50.0f;
    for (const Lookout& lookout : Lookouts()) placed.emplace_back(engine.Instantiate(lookout.made, {0.0f, 0.0f, z += 30.0f}));
    return placed;
}

// The colour a part of a placed object is drawn in; all -1 when it has no such part.
inline glm::vec4 PartColour(engine::GameObject& root, const char* part) {
    const engine::Ref<engine::GameObject> shape = root.name() == part ? engine::Ref<engine::GameObject>(root) : FindNamed(root, part);
    return shape ? shape->GetComponent<engine::MeshRenderer>()->material->color : glm::vec4(-1.0f);
}

// The colours of the placed lookouts' parts, in the order of Lookouts().
inline std::vector<glm::vec4> LookoutColours(const std::vector<engine::Ref<engine::GameObject>>& placed) {
    const std::vector<Lookout> lookouts = Lookouts();
    std::vector<glm::vec4> colours;
    for (std::size_t i = 0; i < placed.size(); ++i) colours.push_back(PartColour(*placed[i], lookouts.at(i).part));
    return colours;
}
