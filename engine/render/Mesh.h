#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ResourceId.h"

namespace engine {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles in the mesh's own space. Meshes are made once and shared; the back-end
// uploads each one the first time it is drawn.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    ResourceId id;
    // The same shape with fewer triangles, drawn instead while the shape's radius on screen
    // is at most `simplerUpToPixels`: up to there its outline stays within half a pixel of
    // the true shape. Null when there is none.
    std::shared_ptr<const Mesh> simpler;
    float simplerUpToPixels = 0.0f;

    // Sets the bounds around the vertices (zero for no vertices); call after changing them.
    void ComputeBounds();
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Procedural shapes, centred on the origin and one unit across unless said otherwise.
// Round ones come with simpler versions of themselves for when they are seen small.
namespace Meshes {
MeshPtr Box();
MeshPtr Plane();                        // on y = 0, facing up
MeshPtr Cylinder(int segments = 24);    // along y, from -0.5 to 0.5
MeshPtr Sphere(int rings = 12, int segments = 24);
MeshPtr Capsule(int rings = 12, int segments = 24);  // along y, height 2, radius 0.5
MeshPtr Ramp();                         // a wedge rising from z = -0.5 (floor) to z = 0.5 (top)
MeshPtr Quad();                         // on z = 0, facing -z (towards a camera looking down +z)
}  // namespace Meshes

}  // namespace engine
