#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/runner/PointInTime.h"

// Says for a moment, on the HUD, what went wrong when a tutorial hurdle rewinds the runner,
// so a rewind never comes without a reason.
class RewindReason : public engine::Behaviour {
public:
    static constexpr float kSeconds = 2.5f;  // real time: the rewind and the replay run slowed

    engine::Ref<engine::GameObject> card;  // shown for the moment
    engine::Ref<engine::Text> label;       // on the card

    // What a hit on a hurdle of this tag says. The runner's record up to the hit (newest
    // first) tells a jump that left too late or came down too early from none at all.
    static std::string For(const std::string& tag, const std::deque<PointInTime>& record);

    void Show(const std::string& tag, const std::deque<PointInTime>& record);

private:
    engine::Coroutine HideLater();
};
