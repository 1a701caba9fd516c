#pragma once

#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/input/RunRecord.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PreferencesStore.h"

namespace app {

// A record's start: the game's version, the options that shape a run (seed, a run started
// at once, hurdles ignored, the clock, the ads, the window size) and the stored values.
engine::RunRecord StartRecord(const Options& options, const engine::LocalTime& clockStart,
                              const engine::PreferencesStore& store);

// The options of a replay: those of the record's run over the given ones, which keep what
// only decides how it is shown (headless, report, screenshots). The replay's clock starts
// where the record's did. Nothing and an error for a record whose setup does not read.
std::optional<Options> ReplayOptions(const engine::RunRecord& record, Options given, std::string& error);

// Reads and checks a record file; nothing and one line naming the file on a mistake.
std::optional<engine::RunRecord> ReadRunFile(const std::string& path, std::string& error);
bool WriteRunFile(const std::string& path, const engine::RunRecord& record, std::string& error);

}  // namespace app
