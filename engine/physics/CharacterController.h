#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Capsule.h"
#include "engine/physics/Collider.h"

namespace engine {

// What a Move ran into; a mask.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }

// An upright capsule that moves only through Move, sliding along solid boxes, ramps and the
// ground plane y = 0. Its center is an offset from the object's position in world axes; rotation
// and scale do not shape it. It is a body: triggers touching its capsule, or any collider
// below it in the hierarchy, report contacts, unless detectCollisions is off.
class CharacterController final : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // Moves by a world-space delta, sliding along what it meets. Triggers it passes hear
    // about it at the next physics step.
    CollisionFlags Move(const glm::vec3& delta);
    // After the last Move: the capsule stands on the ground, on the top of a solid box or on
    // a ramp.
    bool isGrounded() const { return grounded_; }

    Capsule capsule() const;
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool detectCollisions_ = true;
    bool grounded_ = false;
};

}  // namespace engine
