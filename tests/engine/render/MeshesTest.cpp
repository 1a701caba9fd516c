/*
 * Checks the built-in shapes by geometry alone, without drawing. One table of shapes with known
 * bounds and volumes feeds tests of vertex data, winding and closedness, and a second one walks
 * the chain of simpler versions of the round shapes. Both rest on a helper giving each triangle's
 * area as an inward vector, so a change of winding or handedness would show in several tests at
 * once. The rest covers sharing, bounds and upload ids.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct ShapeCase {
    std::string name;
    MeshPtr (*make)();
    glm::vec3 min;
    glm::vec3 max;
    float volume;  // of the closed shapes; 0 for the flat ones
    // A share of the volume, not an absolute amount: 0.04 on the sphere's 0.524 allows an error of
    // about 0.021.
    float tolerance;
};

// These wrappers take no arguments, which the make pointer requires; default arguments are not
// part of a function's type.
MeshPtr Cylinder() { return Meshes::Cylinder(); }
MeshPtr Sphere() { return Meshes::Sphere(); }
MeshPtr FineSphere() { return Meshes::Sphere(48, 96); }
MeshPtr Capsule() { return Meshes::Capsule(); }

// Round shapes have radius 0.5: a cylinder of height 1 holds pi / 4, a sphere pi / 6, and the
// capsule, two units high, one of each. Flat facets cut the curve short, so the coarse shapes get
// a wide tolerance and the fine sphere a narrow one.
const ShapeCase kShapes[] = {
    {"Box", &Meshes::Box, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f, 1e-5f},
    {"Plane", &Meshes::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 0.0f, 1e-5f},
    {"Quad", &Meshes::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0.0f, 1e-5f},
    {"Ramp", &Meshes::Ramp, glm::vec3(-0.5f), glm::vec3(0.5f), 0.5f, 1e-5f},
    {"Cylinder", &Cylinder, glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 4, 0.02f},
    {"Sphere", &Sphere, glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 6, 0.04f},
    {"FineSphere", &FineSphere, glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 6, 0.002f},
    {"Capsule", &Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, kPi / 4 + kPi / 6, 0.05f},
};

class MeshesShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshesShape, HasItsSizeAndWellFormedVertices) {
    const ShapeCase& shape = GetParam();
    const MeshPtr mesh = shape.make();
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // Must hold before anything looks up vertices through the indices; the tests below do so
    // unchecked.
    for (std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->boundsMin[axis], shape.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(mesh->boundsMax[axis], shape.max[axis], 1e-5f) << "axis " << axis;
    }
    for (const Vertex& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1) << v.uv.x << "," << v.uv.y;
    }
}

// Our world is left-handed, so a triangle wound counter-clockwise seen from outside has
// the plain cross product of its edges pointing inwards.
glm::vec3 InwardArea(const Mesh& mesh, std::size_t triangle) {
    const glm::vec3& a = mesh.vertices[mesh.indices[triangle * 3]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
    // Half the cross product has the triangle's area as its length: two edges of length 1 at right
    // angles give 0.5.
    return glm::cross(b - a, c - a) * 0.5f;
}

TEST_P(MeshesShape, WindsEveryTriangleToFaceAlongItsNormals) {
    const MeshPtr mesh = GetParam().make();
    for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
        const glm::vec3 inward = InwardArea(*mesh, t);
        // A triangle without area has no direction, and normalising it below would give NaN.
        ASSERT_GT(glm::length(inward), 1e-7f) << "degenerate triangle " << t;
        for (int corner = 0; corner < 3; ++corner) {
            const glm::vec3& normal = mesh->vertices[mesh->indices[t * 3 + corner]].normal;
            // The area vector points inwards and the normals outwards, so the two must oppose each
            // other at each corner, even where a smooth normal leans away from its flat face.
            EXPECT_LT(glm::dot(glm::normalize(inward), normal), 0.0f) << "triangle " << t;
        }
    }
}

// The divergence theorem over the triangles gives the enclosed volume only when the
// surface is closed and every face points out.
TEST_P(MeshesShape, EnclosesItsVolume) {
    const ShapeCase& shape = GetParam();
    const MeshPtr mesh = shape.make();
    float volume = 0.0f;
    for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
        // Each triangle and the origin span a small pyramid; the minus turns the inward area
        // outwards. On the unit box each side adds 0.5 * 1 / 3, and six sides make 1. Flat shapes
        // pass through the origin and add 0.
        volume -= glm::dot(mesh->vertices[mesh->indices[t * 3]].position, InwardArea(*mesh, t)) / 3.0f;
    }
    // The fixed part keeps the limit above zero for the flat shapes, whose volume is 0.
    EXPECT_NEAR(volume, shape.volume, shape.volume * shape.tolerance + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(All, MeshesShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST(Meshes, FlatShapesFaceTheWayTheySay) {
    for (const Vertex& v : Meshes::Plane()->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    for (const Vertex& v : Meshes::Quad()->vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(Meshes, SameShapeIsSharedAndDifferentShapesAreNot) {
    // Compares pointers, not contents: equal requests return the same object, so a user who wants
    // to change a mesh must copy it first.
    EXPECT_EQ(Meshes::Box(), Meshes::Box());
    EXPECT_EQ(Meshes::Sphere(8, 16), Meshes::Sphere(8, 16));
    // The same numbers for another shape must not find the sphere.
    EXPECT_NE(Meshes::Sphere(8, 16), Meshes::Capsule(8, 16));
    EXPECT_NE(Meshes::Cylinder(8), Meshes::Cylinder(24));
}

// How far inside a radius-0.5 shape its flattest triangle lies: what its outline can miss.
float DeepestFacet(const Mesh& mesh) {
    // The round parts are centred on the axis: a sphere's at the origin, a capsule's ends
    // where its straight side stops.
    const float straight = mesh.boundsMax.y - 0.5f;
    // Starts at the full radius, so a mesh with no slanted or upright triangles would count as
    // missing nothing.
    float nearest = 0.5f;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const glm::vec3 inward = glm::normalize(InwardArea(mesh, t));
        if (std::abs(inward.y) > 0.99f) continue;  // a cylinder's flat ends are meant to be flat
        const glm::vec3& corner = mesh.vertices[mesh.indices[t * 3]].position;
        const glm::vec3 centre(0.0f, std::clamp(corner.y, -straight, straight), 0.0f);
        // Distance from the centre to the triangle's plane, the smallest being the flattest facet.
        // A six-sided column has its sides at 0.5 * cos(30°) = 0.433 and so misses 0.067.
        nearest = std::min(nearest, std::abs(glm::dot(inward, corner - centre)));
    }
    return 0.5f - nearest;
}

struct RoundCase {
    std::string name;
    MeshPtr (*make)();
};

MeshPtr Coin() { return Meshes::Cylinder(20); }

class MeshesSimpler : public testing::TestWithParam<RoundCase> {};

// Every simpler version is the same shape with fewer triangles, and where it is drawn
// instead, its outline misses the true one by at most half a pixel.
TEST_P(MeshesSimpler, LookTheSameWhereTheyAreDrawn) {
    const MeshPtr finest = GetParam().make();
    int levels = 0;
    // Each step compares a mesh with the next simpler one; simplerUpToPixels belongs to the finer
    // of the two and tells up to what size the simpler one takes over.
    for (const Mesh* level = finest.get(); level->simpler; level = level->simpler.get(), ++levels) {
        const Mesh& simpler = *level->simpler;
        EXPECT_EQ(simpler.name, level->name);
        EXPECT_LT(simpler.indices.size(), level->indices.size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(simpler.boundsMin[axis], finest->boundsMin[axis], 0.1f);
            EXPECT_NEAR(simpler.boundsMax[axis], finest->boundsMax[axis], 0.1f);
        }
        // Limits must fall along the chain, or a level would have no range of sizes left in which
        // to be drawn.
        if (simpler.simpler) {
            EXPECT_LT(simpler.simplerUpToPixels, level->simplerUpToPixels);
        }
        // Dividing by the radius makes the gap a share of it, and the limit turns that into
        // pixels: a gap of 0.01 at a limit of 25 misses 0.01 / 0.5 * 25 = 0.5.
        const float missedPixels = DeepestFacet(simpler) / 0.5f * level->simplerUpToPixels;
        EXPECT_LE(missedPixels, 0.5f + 1e-3f) << "level " << levels + 1;
        EXPECT_GT(missedPixels, 0.3f) << "level " << levels + 1 << " could be drawn at larger sizes";
    }
    // Without this, a shape with no simpler version would skip the loop and pass.
    EXPECT_GE(levels, 2);
}

INSTANTIATE_TEST_SUITE_P(Round, MeshesSimpler,
                         testing::Values(RoundCase{"Coin", &Coin}, RoundCase{"Cylinder", &Cylinder},
                                         RoundCase{"Sphere", &Sphere}, RoundCase{"Capsule", &Capsule}),
                         [](const testing::TestParamInfo<RoundCase>& param) { return param.param.name; });

TEST(Meshes, FlatSidedShapesHaveNothingSimpler) {
    for (const MeshPtr& mesh : {Meshes::Box(), Meshes::Plane(), Meshes::Quad(), Meshes::Ramp(), Meshes::Cylinder(6)}) {
        EXPECT_EQ(mesh->simpler, nullptr) << mesh->name;
    }
}

TEST(Mesh, ComputeBoundsEnclosesTheVerticesAndIsZeroWhenEmpty) {
    Mesh mesh;
    // A stale value, so that the empty mesh shows the bounds being reset and not just left alone.
    mesh.boundsMax = glm::vec3(7.0f);
    mesh.ComputeBounds();
    EXPECT_EQ(mesh.boundsMin, glm::vec3(0.0f));
    EXPECT_EQ(mesh.boundsMax, glm::vec3(0.0f));
    // No single vertex holds all the lowest or all the highest values, so each axis has to be
    // searched by itself.
    mesh.vertices = {{{2, 3, 4}, {}, {}}, {{-1, 5, 4.5f}, {}, {}}, {{0, 4, 6}, {}, {}}};
    mesh.ComputeBounds();
    EXPECT_EQ(mesh.boundsMin, glm::vec3(-1, 3, 4));
    EXPECT_EQ(mesh.boundsMax, glm::vec3(2, 5, 6));
}

TEST(Mesh, CopyGetsItsOwnUploadId) {
    const Mesh original;
    const Mesh copy = original;
    EXPECT_NE(copy.id.value(), original.id.value());
}

}  // namespace
}  // namespace engine
