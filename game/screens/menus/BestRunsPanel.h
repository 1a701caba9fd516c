#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/BestRuns.h"

// The "Best runs" board: the ten best runs by score with their date, distance, coins,
// character and time played, each to watch again or to export to a file. Filled afresh
// each time it opens.
class BestRunsPanel : public engine::Behaviour {
public:
    struct Line {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::Text> words;
        engine::Ref<engine::GameObject> watch;   // shown only for a run with a record
        engine::Ref<engine::GameObject> exportButton;
    };
    std::vector<Line> lines;  // one a place, best first
    engine::Ref<engine::Text> empty;   // shown while no run is kept
    engine::Ref<engine::Text> notice;  // where an export went, or why it did not
    std::vector<std::string> characterNames;  // by character index

    // One line of the board, as it reads for a kept run at `place` (from 1).
    std::string Describe(const BestRun& run, int place) const;

    void Watch(int place);
    void Export(int place);
    void Close();

protected:
    void OnEnable() override;

private:
    const BestRun* Shown(int place) const;

    std::vector<BestRun> shown_;
};
