#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/GameObject.h"

// A timed spawner: a random copy of one of its templates at the origin every second.
class HurdlesManager : public engine::Behaviour {
public:
    std::vector<engine::Template> objectToPool;
    std::vector<engine::Ref<engine::GameObject>> objectArrayList;  // made on creation, stays empty

protected:
    void Awake() override;

private:
    void GetObject();
};
