#include "content/screens/SaveProblemNotice.h"

#include "content/screens/Widgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/SaveProblemNotice.h"

namespace content {
namespace {

constexpr int kOverAdsToo = 1100;  // sorting order: above the house ads' canvas

}  // namespace

void BuildSaveProblemNotice(engine::Engine& e) {
    const engine::Engine::BuildScope scope(e);
    engine::GameObject& holder = e.CreateObject("SaveProblemNotice");
    holder.SetLayer(kInterfaceLayer);
    holder.AddComponent<engine::Canvas>().sortingOrder = kOverAdsToo;
    engine::GameObject& line = Placed(holder, "SaveProblemLine", {{0.5f, 0.8f}, {980.0f, 170.0f}});
    Round(line, Rgb(0x7A1F1F, 0.92f));
    line.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(line, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}),
          "Progress can't be saved right now.\nIt is kept and saved as soon as it can be.", 38, kWhite);
    // Hidden by its Awake, which comes after this, so the build order does not matter.
    holder.AddComponent<SaveProblemNotice>().line = line;
}

}  // namespace content
