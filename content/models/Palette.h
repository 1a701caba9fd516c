#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace content {

// One shared material per name, so every renderer of a colour batches into one draw and a
// change to it reaches them all.
engine::MaterialPtr SharedMaterial(const std::string& name, const glm::vec4& color, bool lit = true);

// Colours from hex, as the art direction writes them.
constexpr glm::vec4 Rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

}  // namespace content
