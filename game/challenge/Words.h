#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/Image.h"

// One word of the daily list: its letters in order, the pickup and the two pictures of each.
struct Words {
    std::vector<char> Alphabets;
    std::vector<engine::Template> CollectableAlphabets;
    std::vector<bool> IsAlphabetPicked;  // the picks a new day starts with
    std::vector<engine::Sprite> GreyAlphabet;   // not picked yet
    std::vector<engine::Sprite> GreenAlphabet;  // picked
};
