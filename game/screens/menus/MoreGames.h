#pragma once

#include <string>

#include "engine/core/Component.h"

// The cross-promotion panel: each game tile opens that game's store page.
class MoreGames : public engine::Behaviour {
public:
    void GameClicked(const std::string& id);
    void OnMoreGamesCross();
};
