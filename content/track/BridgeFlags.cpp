/*
 * Builds a pair of flags on poles and the clip that waves them. Each cloth hangs from a hinge
 * object, and the clip turns the hinges by name while the poles stay still. The animation sits on
 * the holder and does not start by itself, so the caller plays it through the returned object.
 */
#include "content/track/BridgeFlags.h"

#include <memory>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "engine/render/Animation.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

constexpr float kPoleHeight = 7.0f;
constexpr float kOutside = 2.0f;  // from the track's edge to a pole
constexpr glm::vec3 kCloth{2.6f, 1.4f, 0.08f};

// A swing about the pole with a flap up and down, dying away; the right flag moves the
// mirrored way.
engine::AnimationClipPtr Wave() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Wave";
    clip->length = 1.6f;
    clip->loop = false;
    using Property = engine::AnimationTrack::Property;
    for (const float side : {-1.0f, 1.0f}) {
        // Yaw takes the full angle and roll half of it, both with the side's sign: 40 degrees
        // gives (0, 40, 20) on the right and (0, -40, -20) on the left.
        const auto swing = [side](float degrees) { return glm::vec3(0.0f, side * degrees, side * degrees * 0.5f); };
        // These names must match the hinges made in BridgeFlags. The first and last keys are zero,
        // so a wave starts and ends in the built pose.
        clip->tracks.push_back({side < 0.0f ? "LeftFlag" : "RightFlag",
                                Property::LocalEulerDegrees,
                                {{0.0f, swing(0.0f)},
                                 {0.25f, swing(40.0f)},
                                 {0.6f, swing(-28.0f)},
                                 {0.95f, swing(18.0f)},
                                 {1.3f, swing(-8.0f)},
                                 {1.6f, swing(0.0f)}}});
    }
    return clip;
}

}  // namespace

engine::GameObject& BridgeFlags(engine::GameObject& patch, float z, float laneSpacing) {
    using engine::Meshes::Box;
    engine::GameObject& flags = Joint(patch, "BridgeFlags", {0.0f, 0.0f, z}).gameObject();
    const auto pole = SharedMaterial("bridge.flag.pole", Rgb(0xE8ECEF));
    const auto cloth = SharedMaterial("bridge.flag.cloth", Rgb(0xFF4F6D));
    // One and a half spacings reach from the centre to the edge of three lanes; a spacing of 6
    // puts the poles at 9 + 2 = 11.
    const float x = laneSpacing * 1.5f + kOutside;
    for (const float side : {-1.0f, 1.0f}) {
        Shape(flags, "Pole", Box(), pole, {side * x, kPoleHeight * 0.5f, 0.0f}, {0.3f, kPoleHeight, 0.3f});
        // The hinge at the pole's top; the cloth flies away from the track.
        engine::GameObject& hinge =
            Joint(flags, side < 0.0f ? "LeftFlag" : "RightFlag", {side * x, kPoleHeight - kCloth.y * 0.5f, 0.0f}).gameObject();
        // Shifting the cloth by half its width puts its inner edge on the hinge, so it swings
        // about the pole and not about its own middle.
        Shape(hinge, "Cloth", Box(), cloth, {side * kCloth.x * 0.5f, 0.0f, 0.0f}, kCloth);
    }
    auto& animation = flags.AddComponent<engine::Animation>();
    animation.AddClip(Wave());
    animation.defaultClip = "Wave";
    animation.playAutomatically = false;
    return flags;
}

}  // namespace content
