#pragma once

#include <map>
#include <stack>
#include <string>

#include "game/flow/GameState.h"

// Navigation stacks saved by scene name, for the menu manager.
struct NavigationManager {
    std::map<std::string, std::stack<ScreenState>> navigationStacks;
};
