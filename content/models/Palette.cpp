/*
 * Hands out materials from one table keyed by name, so asking twice for a name yields the same
 * object. The first call settles colour and lighting; later calls with other values get the
 * existing material unchanged.
 */
#include "content/models/Palette.h"

#include <map>
#include <memory>
#include <utility>

#include "game/services/ColourPalette.h"

namespace content {

namespace {

// The shared material of the name, and whether this call made it.
std::pair<engine::MaterialPtr, bool> Shared(const std::string& name, const glm::vec4& color, bool lit) {
    static std::map<std::string, engine::MaterialPtr> materials;
    auto& slot = materials[name];
    if (slot) return {slot, false};
    slot = std::make_shared<engine::Material>();
    slot->name = name;
    slot->color = color;
    slot->lit = lit;
    return {slot, true};
}

}  // namespace

engine::MaterialPtr SharedMaterial(const std::string& name, const glm::vec4& color, bool lit) {
    return Shared(name, color, lit).first;
}

engine::MaterialPtr SwitchableMaterial(const std::string& name, const glm::vec4& color, const glm::vec4& safe, bool lit) {
    auto [material, made] = Shared(name, color, lit);
    // Only the call that made the material registers it, so repeated requests add no second entry.
    if (made) ColourPalette::Register(material, safe);
    return material;
}

}  // namespace content
