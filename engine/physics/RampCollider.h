#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Wedge.h"

namespace engine {

// A solid wedge in the object's local space: a ramp up onto what stands at its high end.
// Inside the box given by center and size, the top rises straight along z, from the bottom
// at the -z end to the full height at the +z end, which is a vertical wall; across x it
// keeps that shape, and the bottom is flat. Character controllers run up its slope and
// stand on it.
//
// Position and scale of the object apply (a negative z scale turns the slope round; a
// negative size counts as its absolute value). Turns about the vertical axis by quarter
// turns (0, 90, 180, 270 degrees) are exact. Other rotations are not supported: the ramp
// stays upright, fills the box around the turned collider, and rises along the horizontal
// world axis nearest to its turned +z.
//
// A ramp is always solid, never a trigger. It meets triggers like a solid BoxCollider does,
// with its slanted shape: a trigger on a body touching it, or a trigger it touches while on
// a body, reports a contact.
class RampCollider final : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);
    void SetTrigger(bool trigger) = delete;

    // Computed from the transform as it is now.
    Wedge wedge() const;
    Bounds bounds() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
