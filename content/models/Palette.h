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

// A shared material that takes `safe` while the colour-blind palette is on.
engine::MaterialPtr SwitchableMaterial(const std::string& name, const glm::vec4& color, const glm::vec4& safe,
                                       bool lit = true);

// The colour-blind palette: eight colours that stay apart under deuteranopia, protanopia and
// tritanopia, black and white among them for lightness contrast.
namespace safe {
constexpr glm::vec4 kOrange = Rgb(0xE69F00);
constexpr glm::vec4 kSkyBlue = Rgb(0x56B4E9);
constexpr glm::vec4 kBluishGreen = Rgb(0x009E73);
constexpr glm::vec4 kYellow = Rgb(0xF0E442);
constexpr glm::vec4 kBlue = Rgb(0x0072B2);
constexpr glm::vec4 kVermillion = Rgb(0xD55E00);
constexpr glm::vec4 kReddishPurple = Rgb(0xCC79A7);
constexpr glm::vec4 kBlack = Rgb(0x000000);
constexpr glm::vec4 kWhite = Rgb(0xFFFFFF);
}  // namespace safe

}  // namespace content
