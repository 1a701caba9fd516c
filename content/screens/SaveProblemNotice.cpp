#include "content/screens/SaveProblemNotice.h"

#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "game/services/SaveProblemNotice.h"

namespace content {
namespace {

constexpr int kOverAdsToo = 1100;  // sorting order: above the house ads' canvas

}  // namespace

void BuildSaveProblemNotice(engine::Engine& e) {
    const engine::Engine::BuildScope scope(e);
    const NoticeLine notice =
        BuildNoticeLine(e.CreateObject("SaveProblem"), kOverAdsToo, {{0.5f, 0.8f}, {980.0f, 170.0f}},
                        Rgb(0x7A1F1F, 0.92f), "Progress can't be saved right now.\nIt is kept and saved as soon as it can be.", 38);
    // Hidden by its Awake, which comes after this, so the build order does not matter.
    notice.canvas.AddComponent<SaveProblemNotice>().line = notice.line;
}

}  // namespace content
