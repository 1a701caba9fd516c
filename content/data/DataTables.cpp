/*
 * Reads the tables one after another, each through its own reader, with the texts supplied by a
 * function so that the source can be swapped. Tables keeps one set, read from the embedded files,
 * for the whole program.
 */
#include "content/data/DataTables.h"

#include "content/data/DataFiles.h"
#include "content/data/Runner.h"
#include "content/data/Scene.h"
#include "content/data/WordList.h"

namespace content {

DataTables ReadDataTables(const DataTexts& texts) {
    DataTables tables;
    const auto read = [&texts](std::string_view name, const std::function<void(const DataField&)>& reader) {
        ReadTable(name, texts(name), reader);
    };
    read("ads.json", [&](const DataField& t) { tables.ads = ReadAds(t); });
    read("blocks.json", [&](const DataField& t) { tables.blocks = ReadBlockLayouts(t); });
    read("links.json", [&](const DataField& t) { tables.links = ReadLinks(t); });
    read("missions.json", [&](const DataField& t) { tables.missions = ReadMissions(t); });
    // Has to stay ahead of track.json, whose reader is given the lane spacing read here.
    read("runner.json", [&](const DataField& t) { tables.runner = ReadRunnerTuning(t); });
    read("scene.json", [&](const DataField& t) { tables.scene = ReadSceneTuning(t); });
    read("store.json", [&](const DataField& t) { tables.store = ReadStorePrices(t); });
    // The track is laid out for the runner's lanes.
    read("track.json", [&](const DataField& t) { tables.track = ReadTrackTuning(t, tables.runner.laneSpacing); });
    read("words.json", [&](const DataField& t) { tables.words = ReadWordList(t); });
    return tables;
}

const DataTables& Tables() {
    // If reading throws, the static stays unset and the next call tries again; once it succeeds,
    // later calls return the same tables.
    static const DataTables tables = ReadDataTables(EmbeddedDataFile);
    return tables;
}

}  // namespace content
