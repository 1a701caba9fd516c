#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace content {

// The shared see-through material of soft round shadows: dark in the middle, fading to
// nothing at the rim.
engine::MaterialPtr SoftShadowMaterial();

// A soft round shadow on the ground below a parent, `size` across (x) and along (z), just
// above the ground so it never flickers into the track's surface.
engine::GameObject& SoftShadow(engine::GameObject& parent, const glm::vec3& centre, const glm::vec2& size);

}  // namespace content
