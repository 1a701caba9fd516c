#pragma once

#include "content/track/SceneryPlan.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// An eight-sided cone from y = -0.5 (base, radius 0.5) to the tip at y = 0.5, flat shaded:
// pines, crags and roofs.
engine::MeshPtr SceneryCone();

// See-through grey puffs, shared by everything that smokes.
engine::MaterialPtr SmokeMaterial();

}  // namespace content
