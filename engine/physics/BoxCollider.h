#pragma once

#include <cstring>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's local space. Its world bounds follow position, rotation and scale;
// contacts test those bounds, so a rotated box reaches as far as the box around it.
// A box that is not a trigger is solid for character controllers.
class BoxCollider final : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

    Bounds bounds() const override { return BoundsAt(transform().localToWorldMatrix()); }
    // The bounds for the given world matrix of its transform. Read for every moved box each
    // physics step, so it stays here to be inlined.
    Bounds BoundsAt(const glm::mat4& matrix) const {
        if (!reach_.MadeFor(matrix)) Remake(matrix);
        const glm::vec3 middle = reach_.offset + glm::vec3(matrix[3]);
        return Bounds::FromMinMax(middle - reach_.half, middle + reach_.half);
    }

private:
    // Most moves only translate: the box turned and scaled into world axes is kept, with the
    // rotation and scale it was made for, and made again only when those or the box change.
    struct Reach {
        glm::mat3x4 linear{0.0f};  // the world matrix's first three columns
        glm::vec3 offset{0.0f};    // from the object's position to the box's middle
        glm::vec3 half{0.0f};      // half the size along each world axis
        bool made = false;

        // Compared bit for bit, which is exact and takes a few instructions.
        bool MadeFor(const glm::mat4& matrix) const {
            static_assert(sizeof(linear) == 3 * sizeof(glm::vec4));
            return made && std::memcmp(&linear, &matrix, sizeof(linear)) == 0;
        }
    };
    void Remake(const glm::mat4& matrix) const;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    mutable Reach reach_;
};

}  // namespace engine
