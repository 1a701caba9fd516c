#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "harness/InputScript.h"

namespace app {

// Plays a scripted input file into the running game: swipes reach the runner directly;
// taps, double taps, drags, keys and presses of buttons by name go through the engine's
// input like a player's would (a press is a tap at the button's centre).
// Kept across scene loads.
class ScriptPlayer : public engine::Behaviour {
public:
    std::vector<ScriptEvent> events;

protected:
    void Update() override;

private:
    // One finger's press, straight path and lift. Strokes take turns on one finger: a
    // stroke due while another is under way waits for it to lift.
    struct Stroke {
        double notBefore = 0.0;  // real seconds since start
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        double seconds = 0.0;
    };

    void Play(const ScriptEvent& event);
    void AdvanceStroke(double now);

    std::size_t next_ = 0;
    std::vector<engine::Key> keysToRelease_;
    std::deque<Stroke> strokes_;
    bool fingerDown_ = false;
    double fingerDownAt_ = 0.0;
    glm::vec2 fingerAt_{0.0f};
};

}  // namespace app
