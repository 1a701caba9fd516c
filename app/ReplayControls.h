#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/render/ScreenOverlay.h"

namespace app {

// The controls over a replay in a window: a time bar and buttons to pause, play at double
// speed, skip to the end and close, along the foot of the picture. It is drawn over the
// game and worked by the person's clicks, taps and keys (Space or P, F, Enter, Escape),
// which never reach the replayed game.
class ReplayControls final : public engine::ScreenOverlay {
public:
    enum class Button { Pause, Fast, Skip, Close };

    bool paused = false;
    bool fast = false;
    bool skipping = false;
    bool closed = false;

    // What the bar shows: the share of the record played, 0 to 1.
    void Show(double played) { played_ = played; }
    // A diverted event of the person's.
    void Take(const engine::InputEvent& event);
    void CollectQuads(int width, int height, std::vector<engine::ScreenQuad>& out) override;
    // The button's area in picture pixels from the top left, for the size last drawn.
    engine::ScreenQuad Area(Button button) const;

private:
    void Press(Button button);

    double played_ = 0.0;
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace app
