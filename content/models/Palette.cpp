#include "content/models/Palette.h"

#include <map>
#include <memory>

namespace content {

engine::MaterialPtr SharedMaterial(const std::string& name, const glm::vec4& color, bool lit) {
    static std::map<std::string, engine::MaterialPtr> materials;
    auto& slot = materials[name];
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        slot->name = name;
        slot->color = color;
        slot->lit = lit;
    }
    return slot;
}

}  // namespace content
