/*
 * Fills the board's rows from the stored best runs each time the panel is enabled, and lets a
 * row's run be watched or exported through the run archive. shown_ keeps the list as displayed, so
 * the place passed to Watch or Export refers to the row on screen.
 */
#include "game/screens/menus/BestRunsPanel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/services/RunArchive.h"

namespace {

// "2027-01-03T16:50:58" as "01-03 16:50": the year is seldom news on a board of one's own runs.
std::string ShortDate(const std::string& date) {
    // A date of another shape is shown unchanged.
    if (date.size() < 16 || date[10] != 'T') return date;
    return date.substr(5, 5) + " " + date.substr(11, 5);
}

}  // namespace

std::string BestRunsPanel::Describe(const BestRun& run, int place) const {
    // A negative index becomes a huge one in the cast, so it also ends up as "?".
    const auto character = static_cast<std::size_t>(run.character);
    const std::string who = character < characterNames.size() ? characterNames[character] : "?";
    // Rounding before the split keeps seconds below 60: 59.6 shows as 1:00, not 0:60.
    const long seconds = std::lround(run.seconds);
    char text[160];
    std::snprintf(text, sizeof text, "%d.  %d  \u00B7  %s  \u00B7  %s\n%.0f m  \u00B7  %d coins  \u00B7  %ld:%02ld", place,
                  run.score, who.c_str(), ShortDate(run.date).c_str(), static_cast<double>(run.distance), run.coins,
                  seconds / 60, seconds % 60);
    return text;
}

void BestRunsPanel::OnEnable() {
    shown_ = BestRuns(engine::PlayerPrefs::store()).Board();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const bool kept = i < shown_.size();
        if (line.row) line.row->SetActive(kept);
        if (!kept) continue;
        if (line.words) line.words->text = Describe(shown_[i], static_cast<int>(i) + 1);
        // Watching and exporting need both a recording and an archive to read it from.
        const bool recorded = !shown_[i].record.empty() && FindRunArchive();
        if (line.watch) line.watch->SetActive(recorded);
        if (line.exportButton) line.exportButton->SetActive(recorded);
    }
    if (empty) empty->gameObject().SetActive(shown_.empty());
    if (notice) notice->text.clear();
}

// Places count from 1. The pointer goes into shown_, so it holds only until the next OnEnable
// replaces the list.
const BestRun* BestRunsPanel::Shown(int place) const {
    if (place < 1 || static_cast<std::size_t>(place) > shown_.size()) return nullptr;
    return &shown_[static_cast<std::size_t>(place) - 1];
}

void BestRunsPanel::Watch(int place) {
    const BestRun* run = Shown(place);
    RunArchive* archive = FindRunArchive();
    if (!run || run->record.empty() || !archive) return;
    archive->Watch(run->record);
}

void BestRunsPanel::Export(int place) {
    const BestRun* run = Shown(place);
    RunArchive* archive = FindRunArchive();
    if (!run || run->record.empty() || !archive) return;
    std::string name = "run-" + run->date + "-" + std::to_string(run->score);
    // Windows does not allow colons in file names: 16:50:58 becomes 16-50-58.
    for (char& c : name) {
        if (c == ':') c = '-';
    }
    std::string error;
    const std::string path = archive->Export(run->record, name, error);
    // An empty path means the export failed, and error is shown instead.
    if (notice) notice->text = path.empty() ? error : "Saved to " + path;
}

void BestRunsPanel::Close() { gameObject().SetActive(false); }
