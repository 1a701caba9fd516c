#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Without a render system (headless runs) a renderer simply draws nothing.
void MeshRenderer::OnEnable() {
    ListenToTransform();
    boundsStale_ = true;
    if (auto* system = gameObject().engine().TryService<RenderSystem>()) system->Add(*this);
}

void MeshRenderer::OnDisable() {
    visible_ = false;
    if (auto* system = gameObject().engine().TryService<RenderSystem>()) system->Remove(*this);
}

}  // namespace engine
