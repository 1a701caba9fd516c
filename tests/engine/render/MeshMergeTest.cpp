/*
 * Checks that merging placed meshes bakes each transform into the vertices while keeping triangles
 * and normals in agreement. The first test merges a single box under several transforms and
 * compares the result with its source, vertex by vertex and then triangle by triangle through
 * Facing. The second joins two boxes around an empty entry and looks at the counts, indices and
 * bounds.
 */
#include "engine/render/MeshMerge.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using engine::MeshPlacement;

// Which way a triangle of the mesh faces, by the order of its corners.
glm::vec3 Facing(const engine::Mesh& mesh, std::size_t triangle) {
    // The cross product of two edges changes sign when two corners trade places, so the result
    // shows the winding without looking at the stored normals.
    const glm::vec3 a = mesh.vertices.at(mesh.indices.at(triangle * 3)).position;
    const glm::vec3 b = mesh.vertices.at(mesh.indices.at(triangle * 3 + 1)).position;
    const glm::vec3 c = mesh.vertices.at(mesh.indices.at(triangle * 3 + 2)).position;
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(MeshMergeTest, PlacesEveryMeshByItsTransformAndKeepsItsTrianglesFacingTheSameWay) {
    const engine::MeshPtr box = engine::Meshes::Box();
    struct Case {
        const char* name;
        glm::mat4 transform;
    };
    // Mirroring negates x, which alone would reverse each triangle's winding, so the merge has to
    // reorder corners to make up for it. The uneven stretch checks that normals come back to unit
    // length.
    const Case cases[] = {
        {"as it is", glm::mat4(1.0f)},
        {"moved and stretched", glm::scale(glm::translate(glm::mat4(1.0f), {3.0f, 1.0f, -2.0f}), {2.0f, 0.5f, 4.0f})},
        {"turned", glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f})},
        {"mirrored", glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MeshPlacement> parts{{box, c.transform}};
        const engine::MeshPtr merged = engine::MergeMeshes("merged", parts);
        ASSERT_EQ(merged->vertices.size(), box->vertices.size());
        ASSERT_EQ(merged->indices.size(), box->indices.size());
        for (std::size_t i = 0; i < box->vertices.size(); ++i) {
            const glm::vec3 expected(c.transform * glm::vec4(box->vertices[i].position, 1.0f));
            EXPECT_NEAR(glm::distance(merged->vertices[i].position, expected), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::length(merged->vertices[i].normal), 1.0f, 1e-5f);
        }
        // Each triangle's corner order agrees with its normal as it did before the merge.
        for (std::size_t t = 0; t < box->indices.size() / 3; ++t) {
            const float before = glm::dot(Facing(*box, t), box->vertices[box->indices[t * 3]].normal);
            const float after = glm::dot(Facing(*merged, t), merged->vertices[merged->indices[t * 3]].normal);
            // Only the signs count: a triangle turned over by the merge gives a negative product.
            EXPECT_GT(before * after, 0.0f) << "triangle " << t;
        }
    }
}

TEST(MeshMergeTest, JoinsMeshesOneAfterTheOtherWithBoundsAroundAll) {
    const engine::MeshPtr box = engine::Meshes::Box();
    // The null mesh in the middle must add no vertices, no indices and nothing to the bounds.
    const std::vector<MeshPlacement> parts{{box, glm::translate(glm::mat4(1.0f), {-5.0f, 0.0f, 0.0f})},
                                           {nullptr, glm::mat4(1.0f)},
                                           {box, glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 10.0f})}};
    const engine::MeshPtr merged = engine::MergeMeshes("two", parts);
    EXPECT_EQ(merged->vertices.size(), 2 * box->vertices.size());
    EXPECT_EQ(merged->indices.size(), 2 * box->indices.size());
    // The second box's triangles use its own corners.
    EXPECT_GE(merged->indices.back(), box->vertices.size());
    // The box reaches 0.5 from its centre, so the left one ends at -5 - 0.5.
    EXPECT_FLOAT_EQ(merged->boundsMin.x, -5.5f);
    EXPECT_FLOAT_EQ(merged->boundsMax.x, 5.5f);
    EXPECT_FLOAT_EQ(merged->boundsMax.z, 10.5f);
}

}  // namespace
