#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// How a surface looks. Materials are shared: changing one changes every renderer that
// uses it (a theme switch swaps a texture on a few shared materials).
class Material {
public:
    std::string name;
    glm::vec4 color{1.0f};
    TexturePtr mainTexture;
    glm::vec2 textureScale{1.0f};
    bool lit = true;          // false: flat colour, for glowing pickups and the sky
    bool transparent = false; // alpha-blended after the solid pass

    // The vector property the vertex shader bends the world by.
    static constexpr const char* kBend = "_QOffset";

    void SetVector(const std::string& property, const glm::vec4& value) {
        vectors_[property] = value;
        if (property == kBend) bend_ = glm::vec2(value);
    }
    // Zero when never set.
    glm::vec4 GetVector(const std::string& property) const {
        auto it = vectors_.find(property);
        return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
    }
    const std::map<std::string, glm::vec4>& vectors() const { return vectors_; }
    // Kept beside the table: the renderer reads it for every shape every frame.
    glm::vec2 bend() const { return bend_; }

private:
    std::map<std::string, glm::vec4> vectors_;
    glm::vec2 bend_{0.0f};
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
