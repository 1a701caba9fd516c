/*
 * Appends each part's transformed vertices, then its triangles re-based onto them, and computes
 * the bounds last; parts without a mesh are skipped.
 */
#include "engine/render/MeshMerge.h"

#include <memory>
#include <utility>

namespace engine {

MeshPtr MergeMeshes(const std::string& name, std::span<const MeshPlacement> parts) {
    auto merged = std::make_shared<Mesh>();
    merged->name = name;
    for (const MeshPlacement& part : parts) {
        if (!part.mesh) continue;
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // takes (1, 1, 0) to (0.5, 1, 0), before normalizing.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform turns the triangles inside out; swapping two corners keeps
        // their front faces facing out.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
        // Must be read before this part's vertices go in: after 24 earlier vertices, index 3
        // becomes 27.
        const auto first = static_cast<std::uint32_t>(merged->vertices.size());
        for (const Vertex& v : part.mesh->vertices) {
            const glm::vec3 normal = turn * v.normal;
            // A zero-length result can't be normalized, so the source normal is kept.
            const float length = glm::length(normal);
            merged->vertices.push_back({glm::vec3(part.transform * glm::vec4(v.position, 1.0f)),
                                        length > 0.0f ? normal / length : v.normal, v.uv});
        }
        const auto& indices = part.mesh->indices;
        // One or two leftover indices are dropped.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t a = first + indices[i], b = first + indices[i + 1], c = first + indices[i + 2];
            merged->indices.insert(merged->indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
        }
    }
    merged->ComputeBounds();
    return merged;
}

}  // namespace engine
