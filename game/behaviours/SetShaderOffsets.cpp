/*
 * Copies the game manager's curve amount into the material's bend once, at start; without a
 * renderer, material or manager nothing changes.
 */
#include "game/behaviours/SetShaderOffsets.h"

#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"

void SetShaderOffsets::Start() {
    const engine::Ref<engine::MeshRenderer> look = GetComponent<engine::MeshRenderer>();
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (look && look->material && manager) look->material->SetVector(engine::Material::kBend, manager->platformCurveAmount);
}
