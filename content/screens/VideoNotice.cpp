#include "content/screens/VideoNotice.h"

#include "content/screens/Widgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/VideoNotice.h"

namespace content {
namespace {

constexpr int kOverScreens = 900;  // sorting order: over the screens, under the house ads

}  // namespace

void BuildVideoNotice(engine::Engine& e) {
    const engine::Engine::BuildScope scope(e);
    engine::GameObject& holder = e.CreateObject("VideoNotice");
    holder.SetLayer(kInterfaceLayer);
    holder.AddComponent<engine::Canvas>().sortingOrder = kOverScreens;
    // High, over titles rather than buttons, and never taking a press.
    engine::GameObject& line = Placed(holder, "VideoNoticeLine", {{0.5f, 1.0f}, {960.0f, 120.0f}, {0.0f, -420.0f}});
    Round(line, Rgb(0x23306B, 0.95f));
    line.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(line, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}), ::VideoNotice::kWords, 48, kWhite);
    holder.AddComponent<::VideoNotice>().line = line;
}

}  // namespace content
