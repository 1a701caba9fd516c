/*
 * Switches a model's renderers between their own materials and whitened copies. Going bright
 * gathers the renderers afresh; going back restores the remembered materials from the same list.
 */
#include "game/runner/BrightFlash.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BrightFlash::SetBright(bool bright) {
    // A repeated call must not collect again: the renderers would already hold the bright copies,
    // which would then be remembered as their own.
    if (bright == bright_) return;
    bright_ = bright;
    if (bright) {
        swaps_.clear();
        Collect(gameObject());
    }
    for (const Swap& swap : swaps_) {
        if (!swap.renderer) continue;
        if (bright) {
            // Copied afresh each time, so the copy bends with the world as the material does.
            *swap.lit = *swap.own;
            // At 0.6 a channel of 0.5 becomes 0.5 * 0.4 + 0.6 = 0.8; alpha is kept.
            swap.lit->color = glm::vec4(glm::mix(glm::vec3(swap.own->color), glm::vec3(1.0f), kWhiten), swap.own->color.a);
            swap.lit->lit = false;
        }
        swap.renderer->material = bright ? swap.lit : swap.own;
    }
}

void BrightFlash::Collect(engine::GameObject& object) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : object.GetComponents<engine::MeshRenderer>()) {
        if (!renderer->material) continue;
        engine::MaterialPtr lit;
        for (const Swap& swap : swaps_) {
            if (swap.own == renderer->material) lit = swap.lit;
        }
        swaps_.push_back({renderer, renderer->material, lit ? lit : std::make_shared<engine::Material>()});
    }
    for (engine::Transform* child : object.transform().children()) Collect(child->gameObject());
}
