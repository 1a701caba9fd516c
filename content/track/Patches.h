#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/data/DataField.h"
#include "content/track/Hurdles.h"

class PlatformManager;

namespace content {

// Which hurdles a fixed-spot patch draws from, in its theme's look.
enum class HurdleKind { Trains, Barricades, Mixed };

// Hurdle spots across the track at one distance; at least one lane stays free.
struct SpotRow {
    float z = 0.0f;
    std::vector<int> lanes;
};
struct CoinSpot {
    float z = 0.0f;
    int lane = 0;
};
// Mud or water on one lane from z over length.
struct LaneStretch {
    float z = 0.0f;
    int lane = 0;
    float length = 0.0f;
};

// The fixed spots of a patch: rows of hurdles, coin sets and wet stretches.
struct SpotLayout {
    std::string name;
    HurdleKind hurdles = HurdleKind::Mixed;
    std::vector<SpotRow> rows;
    std::vector<CoinSpot> coins;
    std::vector<LaneStretch> mud;
    std::vector<LaneStretch> water;
};

struct ThemeTuning {
    float propsPer100 = 0.0f;  // props on each side per 100 units
    std::vector<SpotLayout> fixedSpotPatches;
};

struct ConnectionTuning {
    int count = 0;
    float length = 0.0f;
    float triggerZ = 0.0f;       // near face of the trigger that starts the next theme run
    float triggerDepth = 0.0f;
    float triggerHeight = 0.0f;
    float removeAfter = 0.0f;    // how far past its end the runner goes before the patch goes
};

// A run's pace changes by the theme patches it has placed; beyond this many it has long
// reached its full pace.
inline constexpr int kLatestPaceChange = 1000;

// The tunable numbers of the track, from content/data/track.json.
struct TrackTuning {
    float laneSpacing = 0.0f;  // from runner.json
    float patchLength = 0.0f;
    float groundTileLength = 0.0f;
    float tutorialLength = 0.0f;
    int fixedSpotPatchesFrom = 0;  // theme patches of a run before this one are all obstacle-block patches
    ConnectionTuning connection;
    std::array<ThemeTuning, 4> themes;  // by Theme
};

// Checks and reads content/data/track.json, for lanes `laneSpacing` apart; a mistake comes
// out as a DataError that says where it is and what is wrong.
TrackTuning ReadTrackTuning(const DataField& table, float laneSpacing);

// Sets every template array and texture of the track streamer: the theme patches (the
// first ones plain, for obstacle blocks; the rest with fixed hurdle spots), the connection
// patches, the tutorial track and the connection textures.
void FillPlatformManager(PlatformManager& platforms);

}  // namespace content
