#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"

// A hurdle factory: every request makes a new copy in the active theme's look (or a coin
// set when `decider` is set), as a child of the factory. Nothing is recycled.
class ObjectPooling : public engine::Behaviour {
public:
    std::vector<engine::Template> coins;
    engine::Template Uppercoins;  // one coin of the jetpack trail
    std::vector<engine::Template> WrenmoorHurdles;
    std::vector<engine::Template> Fernhollow;
    std::vector<engine::Template> Saltmarrow;
    std::vector<engine::Template> Cindervale;
    bool decider = false;
    engine::Ref<engine::GameObject> theTemp;  // made last; returned when nothing new is made

    engine::Ref<engine::GameObject> GetObject();
    engine::Ref<engine::GameObject> UpperCoinsGeneratorFunction();

private:
    // The templates a request draws from now; null when it makes nothing.
    const std::vector<engine::Template>* Source() const;

    int a = 0;  // degrees, turning each jetpack coin 45 further
};
