#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/BaseMenu.h"

// The panel that celebrates a new best score with the selected character beside it. The
// game-over screen opens it and closes it again.
class HighScorePanelScript : public BaseMenu {
public:
    // The characters' figures by index.
    std::vector<engine::Ref<engine::GameObject>> bestScoreCharacters;
    engine::Ref<engine::Text> bestScoreShow;
    // The character the carousel shows.
    static int currntCharacter;

protected:
    void Start() override;
};
