#pragma once

#include <cstddef>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Component.h"

namespace app {

// Plays a scripted input file into the running game: swipes reach the runner, taps and
// keys go through the engine's input like a player's would. Kept across scene loads.
class ScriptPlayer : public engine::Behaviour {
public:
    std::vector<ScriptEvent> events;

protected:
    void Update() override;

private:
    void Play(const ScriptEvent& event);

    std::size_t next_ = 0;
    std::vector<engine::Key> keysToRelease_;
    bool releasePointer_ = false;
    glm::vec2 pointer_{0.0f};
};

}  // namespace app
