#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/Ads.h"
#include "content/data/Links.h"
#include "content/data/Missions.h"
#include "content/data/Scene.h"
#include "content/data/Store.h"
#include "content/track/Blocks.h"
#include "content/track/Patches.h"
#include "game/runner/RunnerTuning.h"

namespace content {

// Every table of content/data, read and checked.
struct DataTables {
    AdsData ads;
    BlockLayouts blocks;
    GameLinks links;
    std::vector<MissionText> missions;
    RunnerTuning runner;
    SceneTuning scene;
    StorePrices store;
    TrackTuning track;
    std::vector<std::string> words;
};

// The text of each data file, by its name in content/data.
using DataTexts = std::function<std::string_view(std::string_view name)>;

// Reads every table; the first mistake throws one DataError that names the file and the
// field ("content/data/runner.json: laneSpacing must be ...").
DataTables ReadDataTables(const DataTexts& texts);

// The tables built into the program, read on first use. The game asks for them before it
// opens or writes anything, so a bad table stops the start there.
const DataTables& Tables();

}  // namespace content
