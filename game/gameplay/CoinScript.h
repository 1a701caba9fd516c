#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Collider;
}

// One coin: it spins, flies to the runner while the magnet pulls it, grows and sparkles
// near the runner while double coins are on, and switches itself (or its whole set) off
// where it overlaps hurdles or other coins. Counting it is the runner's contact rules' job.
class CoinScript : public engine::Behaviour {
public:
    // The coin whose set-up ran last.
    static engine::Ref<CoinScript> Instance;

    engine::Ref<engine::GameObject> coinRenderer;  // the visible part; decides whether it is on screen
    float speed = 50.0f;                           // magnet pull, units per second
    bool moveCoinTowardsPlayer = false;
    engine::Ref<engine::GameObject> CurrentHitObject;  // the hurdle that last switched this coin's set off
    bool coinSound = true;                             // the double-coins effect has not played yet
    engine::Template x2Particles;
    engine::Ref<engine::GameObject> tempObjectForDestroy;

    void wait();
    // Whether the renderer's view culling drew the coin in the last frame, in a window and
    // headless alike.
    bool OnScreen() const;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine CoinsScaling();
    void ShowPickupBurst();

    engine::Ref<engine::MeshRenderer> visibleMesh;
};
