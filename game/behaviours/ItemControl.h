#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

// An item with pictures to choose from and a timed end.
class ItemControl : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> mat;
    std::vector<engine::TexturePtr> tex;
    engine::Ref<engine::Collider> coll;
    float waitTime = 1.0f;

    // Switches the collider on and starts the end after waitTime.
    void InitBullet();
    void DestroyItem(float wait);
    // An index outside the pictures shows the first one.
    void ChangeTexture(int idx);
    void ChangeTextureRandom();

private:
    engine::Coroutine DestroySelf(float wait);
};
