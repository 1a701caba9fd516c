#include "content/screens/VideoNotice.h"

#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "game/services/VideoNotice.h"

namespace content {
namespace {

constexpr int kOverScreens = 900;  // sorting order: over the screens, under the house ads

}  // namespace

void BuildVideoNotice(engine::Engine& e) {
    const engine::Engine::BuildScope scope(e);
    // High, over titles rather than buttons.
    const NoticeLine notice = BuildNoticeLine(e.CreateObject("VideoNotice"), kOverScreens,
                                              {{0.5f, 1.0f}, {960.0f, 120.0f}, {0.0f, -420.0f}}, Rgb(0x23306B, 0.95f),
                                              ::VideoNotice::kWords, 48);
    notice.canvas.AddComponent<::VideoNotice>().line = notice.line;
}

}  // namespace content
