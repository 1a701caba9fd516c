/*
 * Walks the stretches of each theme, plans the scenery of each one and adds up its props, set
 * pieces and length. The sums then become densities, so themes of different lengths can be
 * compared.
 */
#include "harness/SceneryReport.h"

#include <array>
#include <cstddef>
#include <set>

#include "content/data/DataTables.h"
#include "content/track/Patches.h"
#include "content/track/SceneryPlan.h"

namespace app {

nlohmann::json SceneryReport() {
    const content::TrackTuning& tuning = content::Tables().track;
    nlohmann::json report = nlohmann::json::object();
    for (std::size_t t = 0; t < content::kThemeNames.size(); ++t) {
        const auto theme = static_cast<content::Theme>(t);
        // One set serves all the theme's stretches, so a kind placed in several of them counts
        // once.
        std::set<std::size_t> kinds;
        double left = 0.0, right = 0.0, setPieces = 0.0, length = 0.0;
        for (const content::Stretch& stretch : content::ThemeStretches(theme, tuning)) {
            const content::SceneryPlan plan = content::PlanScenery(theme, stretch);
            for (const content::PropSpot& prop : plan.props) {
                kinds.insert(prop.kind);
                (prop.side < 0.0f ? left : right) += 1.0;
            }
            setPieces += static_cast<double>(plan.setPieces.size());
            length += stretch.length;
        }
        // A theme without length reports densities of 0 instead of dividing by zero. With 30 props
        // on the left over 600 units, 30 * 100 / 600 gives 5 per 100 units.
        const double per = length > 0.0 ? 1.0 / length : 0.0;
        report[content::kThemeNames[t]] = {{"kinds", kinds.size()},
                             {"props_per_100_units_left", left * 100.0 * per},
                             {"props_per_100_units_right", right * 100.0 * per},
                             {"set_pieces_per_1000_units", setPieces * 1000.0 * per}};
    }
    return report;
}

}  // namespace app
