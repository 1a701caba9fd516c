#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/Text.h"

// Alternates the first two tips on the loading screen, one every 1.2 s of game time.
class loading_tips_manager : public engine::Behaviour {
public:
    static constexpr double kSecondsPerTip = 1.2;

    std::vector<std::string> texts;
    engine::Ref<engine::Text> main_text;

protected:
    void Start() override;

private:
    engine::Coroutine text_to_load();

    int i = 0;
};
