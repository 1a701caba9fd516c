#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ObjectPooling;

// The six factories the track draws its hurdles and coin sets from.
class ObjectPoolingManager : public engine::Behaviour {
public:
    static engine::Ref<ObjectPoolingManager> instance;

    engine::Ref<ObjectPooling> coinPool;
    engine::Ref<ObjectPooling> redTrainPool;
    engine::Ref<ObjectPooling> greenTrainPool;
    engine::Ref<ObjectPooling> slantTrainPool;
    engine::Ref<ObjectPooling> smallBarigadePool;
    engine::Ref<ObjectPooling> largeBarigadePool;

protected:
    void Awake() override { instance = this; }
};
