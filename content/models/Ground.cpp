/*
 * Lays out one stretch of track from flat and boxy pieces placed directly under the root, all
 * centred on it along z, so the piece reaches half its length either way. Widths follow from the
 * lane spacing, and the pines vary by arithmetic on their index instead of chance, so equal
 * arguments give equal pieces.
 */
#include "content/models/Ground.h"

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "engine/render/Mesh.h"

namespace content {

void BuildGroundPiece(engine::GameObject& root, float length, float laneSpacing) {
    using namespace engine::Meshes;
    const auto track = SharedMaterial("ground.track", Rgb(0xB9C6D2));
    const auto stripe = SharedMaterial("ground.stripe", Rgb(0xFFFFFF));
    const auto rail = SharedMaterial("ground.rail", Rgb(0x5C6B7A));
    const auto snow = SharedMaterial("ground.snow", Rgb(0xF4F8FC));
    const auto trunk = SharedMaterial("ground.trunk", Rgb(0x6D4C3D));
    const auto pine = SharedMaterial("ground.pine", Rgb(0x2D6A4F));

    const float width = laneSpacing * 3.0f;
    Shape(root, "Track", Plane(), track, {0, 0, 0}, {width, 1, length});
    // Stripes between the lanes and rails under each lane read from far away.
    for (float x : {-laneSpacing * 0.5f, laneSpacing * 0.5f}) {
        Shape(root, "Stripe", Box(), stripe, {x, 0.02f, 0}, {0.3f, 0.04f, length});
    }
    for (int lane = -1; lane <= 1; ++lane) {
        // Rails keep a fixed 0.9 from their lane's centre, so a spacing below about 1.95 would
        // make rails of neighbouring lanes overlap.
        for (float side : {-0.9f, 0.9f}) {
            Shape(root, "Rail", Box(), rail, {laneSpacing * static_cast<float>(lane) + side, 0.06f, 0}, {0.15f, 0.12f, length});
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Shape(root, "Snowbank", Box(), snow, {side * (width * 0.5f + 6.0f), 0.6f, 0}, {12.0f, 1.2f, length});
        // One pine per full 16 units on each side: a length of 64 gives four, at z -24, -8, 8 and
        // 24. Below 16 there are none.
        const int pines = static_cast<int>(length / 16.0f);
        for (int i = 0; i < pines; ++i) {
            const float z = -length * 0.5f + 8.0f + 16.0f * static_cast<float>(i);
            // The remainders scatter without a visible pattern: offsets run 0, 2, 4, 1, 3 and size
            // steps 0, 3, 2, 1 before repeating.
            const float x = side * (width * 0.5f + 4.0f + static_cast<float>((i * 7) % 5));
            const float size = 1.0f + 0.15f * static_cast<float>((i * 3) % 4);
            Shape(root, "Trunk", Cylinder(), trunk, {x, 1.7f, z}, {0.5f, 1.0f, 0.5f});
            // Three shrinking tiers read as a pine at a distance.
            for (int tier = 0; tier < 3; ++tier) {
                const float t = static_cast<float>(tier);
                Shape(root, "Pine", Cylinder(8), pine, {x, 2.6f + size * (0.5f + 1.3f * t), z},
                      glm::vec3(size * (3.0f - 0.8f * t), size * 1.4f, size * (3.0f - 0.8f * t)));
            }
        }
    }
}

}  // namespace content
