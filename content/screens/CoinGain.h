#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class GamePlayGUI;

namespace content {

// Counts up the coins just taken beside the coin counter ("+1", "+2", ...), each coin
// adding to the count while the last one is fresh; it pops on each coin (not with reduced
// motion) and fades once the coins stop coming.
class CoinGain : public engine::Behaviour {
public:
    engine::Ref<GamePlayGUI> gui;
    engine::Ref<engine::Text> label;
    float showSeconds = 0.8f;

    int gained() const { return gained_; }

protected:
    void Start() override;
    void Update() override;

private:
    int seen_ = 0;
    int gained_ = 0;
    float left_ = 0.0f;
};

}  // namespace content
