/*
 * Builds the runners, the rider and the unicorn out of simple meshes hung on named joints, with
 * the keyframe clips that turn those joints. For a runner or rider, the index picks a Look,
 * BuildFigure lays out the joint tree, and an Animation component then gets the clips. Clips reach
 * joints by path, so the names given to Joint and the paths in the tracks have to agree. Figures
 * face +z and angles are in degrees: a positive turn about x sends a hanging limb back and an
 * upright part forward.
 */
#include "content/models/Characters.h"

#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/models/SoftShadow.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/GroundShadow.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using Property = AnimationTrack::Property;

// The values run +degrees, 0, -degrees, 0, +degrees, so the last key repeats the first and a loop
// has no jump. With 40 degrees and phase 0.5 the shift is 2 and the keys run -40, 0, 40, 0, -40,
// half a cycle away.
AnimationTrack Swing(const std::string& path, float length, float degrees, float phase = 0.0f) {
    // Five keys make a back-and-forth swing about x over one cycle; phase shifts it by quarters.
    AnimationTrack track{path, Property::LocalEulerDegrees, {}};
    // The cast drops anything finer than a quarter: 0.3 gives 1, just as 0.25 does. Phase must not
    // be negative, or the remainder below can be negative too.
    const int shift = static_cast<int>(phase * 4.0f);
    for (int i = 0; i <= 4; ++i) {
        const float t = length * static_cast<float>(i) / 4.0f;
        const int quarter = (i + shift) % 4;
        const float angle = quarter == 0 ? degrees : quarter == 2 ? -degrees : 0.0f;
        track.keys.push_back({t, glm::vec3(angle, 0.0f, 0.0f)});
    }
    return track;
}

AnimationTrack Keys(const std::string& path, Property property, std::vector<AnimationTrack::Key> keys) {
    return AnimationTrack{path, property, std::move(keys)};
}

// BuildFigure puts the hips joint here, and the roll starts and ends here. Run, DeathOne, Idle and
// the rider's Flying write the 1.0 out as a number, so a new standing height means changing those
// as well.
constexpr glm::vec3 kHipsStanding{0.0f, 1.0f, 0.0f};

// Joint paths, from the model's root.
constexpr const char* kHips = "Hips";
constexpr const char* kTorso = "Hips/Torso";
constexpr const char* kHead = "Hips/Torso/Head";
constexpr const char* kArmL = "Hips/Torso/ArmL";
constexpr const char* kArmR = "Hips/Torso/ArmR";
constexpr const char* kElbowL = "Hips/Torso/ArmL/Elbow";
constexpr const char* kElbowR = "Hips/Torso/ArmR/Elbow";
constexpr const char* kLegL = "Hips/LegL";
constexpr const char* kLegR = "Hips/LegR";
constexpr const char* kKneeL = "Hips/LegL/Knee";
constexpr const char* kKneeR = "Hips/LegR/Knee";

// Rounder meshes only where the figure is large: small details and limbs take fewer facets.
engine::MeshPtr Detail() { return engine::Meshes::Sphere(6, 10); }
engine::MeshPtr Limb() { return engine::Meshes::Capsule(8, 12); }

// One pose held for the whole clip.
AnimationTrack Hold(const std::string& path, float length, const glm::vec3& degrees) {
    // Equal keys at both ends keep the joint still between them. The pose is there from time 0,
    // with no easing in.
    return Keys(path, Property::LocalEulerDegrees, {{0.0f, degrees}, {length, degrees}});
}

// A knee over one stride, in step with its leg's Swing of the same phase: bent most just
// after the foot leaves the ground behind, nearly straight as it reaches forward and lands.
AnimationTrack KneeStride(const std::string& path, float length, float phase) {
    // Index 0 goes with Swing's +degrees key, the leg at the back, and index 2 with its -degrees
    // key. Phase 0.5 shifts by 2, so the knee runs 20, 8, 35, 100, 20.
    constexpr float kBend[4] = {35.0f, 100.0f, 20.0f, 8.0f};  // at the back, passing, in front, landing
    AnimationTrack track{path, Property::LocalEulerDegrees, {}};
    const int shift = static_cast<int>(phase * 4.0f);
    for (int i = 0; i <= 4; ++i) {
        track.keys.push_back({length * static_cast<float>(i) / 4.0f, glm::vec3(kBend[(i + shift) % 4], 0.0f, 0.0f)});
    }
    return track;
}

// The roll: a low tuck, legs forward and folded, the body curled over them, rocking forward
// and back. Every part stays above the ground and under a gate's bar, and the back faces the
// camera as a compact block about two thirds of the runner's height.
std::vector<AnimationTrack> TuckedRoll(float length) {
    // The length must be more than twice this to keep the keys in order. At 0.7 they fall at 0,
    // 0.1, 0.35, 0.6 and 0.7.
    constexpr float kTuckTime = 0.1f;  // seconds to curl up and to open again
    const float middle = length * 0.5f;
    const float open = length - kTuckTime;
    const auto tucked = [&](const std::string& path, Property property, const glm::vec3& rest, const glm::vec3& held,
                            const glm::vec3& deepest) {
        return Keys(path, property, {{0.0f, rest}, {kTuckTime, held}, {middle, deepest}, {open, held}, {length, rest}});
    };
    const glm::vec3 low{0.0f, 0.4f, 0.0f};
    const glm::vec3 rest(0.0f);
    // Turns add up down the joint tree. While held, the head is 15 + 70 + 35 = 120 degrees from
    // upright, and 130 at the middle key, because the hips alone go deeper there.
    return {tucked(kHips, Property::LocalPosition, kHipsStanding, low, low),
            tucked(kHips, Property::LocalEulerDegrees, rest, {15, 0, 0}, {25, 0, 0}),
            tucked(kTorso, Property::LocalEulerDegrees, rest, {70, 0, 0}, {70, 0, 0}),
            tucked(kHead, Property::LocalEulerDegrees, rest, {35, 0, 0}, {35, 0, 0}),  // chin to chest
            tucked(kArmL, Property::LocalEulerDegrees, rest, {-70, 0, 0}, {-70, 0, 0}),
            tucked(kArmR, Property::LocalEulerDegrees, rest, {-70, 0, 0}, {-70, 0, 0}),
            // Hands hugging the shins.
            tucked(kElbowL, Property::LocalEulerDegrees, rest, {-100, 0, 0}, {-100, 0, 0}),
            tucked(kElbowR, Property::LocalEulerDegrees, rest, {-100, 0, 0}, {-100, 0, 0}),
            Hold(kLegL, length, {-90, 0, 0}), Hold(kLegR, length, {-90, 0, 0}),
            // Shins folded back under the thighs, so the feet stay off the ground.
            Hold(kKneeL, length, {150, 0, 0}), Hold(kKneeR, length, {150, 0, 0})};
}

// The length is stored as given, not worked out from the keys, so it has to agree with the last
// key time of the tracks.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

// Two strides of running: legs, knees, arms and bent elbows swing in opposition, the body
// bobs twice and the head turns a little with the arms.
std::shared_ptr<AnimationClip> RunClip() {
    constexpr float kStride = 0.4f;
    const float q = kStride / 4.0f;
    // At time 0 the left leg is back at 40 and the left arm forward at -45, with the right side
    // doing the reverse. An elbow bends more, to 95, while its arm is in front. The hips are
    // lowest when the legs are widest apart, at 0 and 2q, and highest as they pass.
    return Clip("Run", kStride, true,
                {Swing(kLegL, kStride, 40.0f), Swing(kLegR, kStride, 40.0f, 0.5f), KneeStride(kKneeL, kStride, 0.0f),
                 KneeStride(kKneeR, kStride, 0.5f), Swing(kArmL, kStride, 45.0f, 0.5f), Swing(kArmR, kStride, 45.0f),
                 Keys(kElbowL, Property::LocalEulerDegrees,
                      {{0.0f, {-95, 0, 0}}, {2 * q, {-65, 0, 0}}, {kStride, {-95, 0, 0}}}),
                 Keys(kElbowR, Property::LocalEulerDegrees,
                      {{0.0f, {-65, 0, 0}}, {2 * q, {-95, 0, 0}}, {kStride, {-65, 0, 0}}}),
                 Keys(kHead, Property::LocalEulerDegrees,
                      {{0.0f, {-8, -5, 0}}, {2 * q, {-8, 5, 0}}, {kStride, {-8, -5, 0}}}),
                 Keys(kHips, Property::LocalPosition,
                      {{0.0f, {0, 1.0f, 0}}, {q, {0, 1.08f, 0}}, {2 * q, {0, 1.0f, 0}}, {3 * q, {0, 1.08f, 0}}, {kStride, {0, 1.0f, 0}}})});
}

// Spring up with one knee high and the arms flung up and out, then open out to land.
std::shared_ptr<AnimationClip> JumpClip() {
    constexpr float kLength = 0.67f;
    // The full pose comes at 0.2 seconds, six tenths of it remains at 0.5, and the end is at rest:
    // the left thigh goes 0, -70, -42, 0.
    const auto arc = [](const char* path, const glm::vec3& up) {
        return Keys(path, Property::LocalEulerDegrees, {{0.0f, glm::vec3(0.0f)}, {0.2f, up}, {0.5f, up * 0.6f}, {kLength, glm::vec3(0.0f)}});
    };
    return Clip("Jump", kLength, false,
                {arc(kLegL, {-70, 0, 0}), arc(kKneeL, {110, 0, 0}), arc(kLegR, {-20, 0, 0}), arc(kKneeR, {60, 0, 0}),
                 arc(kArmL, {-20, 0, -140}), arc(kArmR, {-20, 0, 140}), arc(kElbowL, {-30, 0, 0}), arc(kElbowR, {-30, 0, 0}),
                 arc(kHead, {-12, 0, 0})});
}

// A loop of one second in the air. The hips lean 20 to 25 degrees forward and the head is held at
// -25 to cancel that, so the face looks ahead. Opposite signs about z spread the arms to their own
// sides.
std::shared_ptr<AnimationClip> FlyingClip() {
    constexpr float kLength = 1.0f;
    return Clip("Flying", kLength, true,
                {Keys(kHips, Property::LocalEulerDegrees, {{0.0f, {20, 0, 0}}, {0.5f, {25, 0, 0}}, {kLength, {20, 0, 0}}}),
                 Swing(kLegL, kLength, 10.0f), Swing(kLegR, kLength, 10.0f, 0.5f), Hold(kKneeL, kLength, {35, 0, 0}),
                 Hold(kKneeR, kLength, {25, 0, 0}), Hold(kArmL, kLength, {0, 0, -70}), Hold(kArmR, kLength, {0, 0, 70}),
                 Hold(kElbowL, kLength, {-20, 0, 0}), Hold(kElbowR, kLength, {-20, 0, 0}), Hold(kHead, kLength, {-25, 0, 0})});
}

// A fall onto the back: by 0.5 seconds the hips have turned -90, sunk from 1.0 to 0.3 and moved
// 0.6 backwards. They then hold still while the arms and knees settle. It does not loop, and its
// last keys are the lying pose.
std::shared_ptr<AnimationClip> DeathClip() {
    constexpr float kLength = 0.8f;
    return Clip("DeathOne", kLength, false,
                {Keys(kHips, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.5f, {-90, 0, 0}}, {kLength, {-90, 0, 0}}}),
                 Keys(kHips, Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.5f, {0, 0.3f, -0.6f}}, {kLength, {0, 0.3f, -0.6f}}}),
                 Keys(kArmL, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.4f, {-160, 0, -30}}, {kLength, {-170, 0, -40}}}),
                 Keys(kArmR, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.4f, {-160, 0, 30}}, {kLength, {-170, 0, 40}}}),
                 Keys(kKneeL, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.5f, {40, 0, 0}}, {kLength, {20, 0, 0}}}),
                 Keys(kKneeR, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.5f, {10, 0, 0}}, {kLength, {30, 0, 0}}})});
}

// Standing at rest with a little life: breathing, weight moving from foot to foot, a look
// about and a swing of the hands.
std::shared_ptr<AnimationClip> IdleClip() {
    constexpr float kBreath = 2.4f;
    const float h = kBreath / 2;
    // Hips and torso roll by opposite angles, 3 against -3, so the upper body stays level as the
    // weight shifts. With the hips to the left, at x -0.03, the right knee is bent; half a breath
    // later the sides change over.
    return Clip("Idle", kBreath, true,
                {Keys(kHips, Property::LocalPosition, {{0.0f, {-0.03f, 1.0f, 0}}, {h, {0.03f, 1.02f, 0}}, {kBreath, {-0.03f, 1.0f, 0}}}),
                 Keys(kHips, Property::LocalEulerDegrees, {{0.0f, {0, 0, 3}}, {h, {0, 0, -3}}, {kBreath, {0, 0, 3}}}),
                 Keys(kTorso, Property::LocalEulerDegrees, {{0.0f, {0, 0, -3}}, {h, {2, 0, 3}}, {kBreath, {0, 0, -3}}}),
                 Keys(kHead, Property::LocalEulerDegrees, {{0.0f, {0, -15, 4}}, {h, {5, 15, -4}}, {kBreath, {0, -15, 4}}}),
                 Swing(kArmL, kBreath, 8.0f), Swing(kArmR, kBreath, 8.0f, 0.5f),
                 Hold(kElbowL, kBreath, {-15, 0, 0}), Hold(kElbowR, kBreath, {-15, 0, 0}),
                 // Both feet down: a run's stride must not linger.
                 Hold(kLegL, kBreath, {0, 0, 0}), Hold(kLegR, kBreath, {0, 0, 0}),
                 Keys(kKneeL, Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {h, {12, 0, 0}}, {kBreath, {0, 0, 0}}}),
                 Keys(kKneeR, Property::LocalEulerDegrees, {{0.0f, {12, 0, 0}}, {h, {0, 0, 0}}, {kBreath, {12, 0, 0}}})});
}

// A cheer: hops on the spot with both arms up, waving, knees tucked at the top.
std::shared_ptr<AnimationClip> CheerClip() {
    constexpr float kHop = 0.6f;
    const float h = kHop / 2;
    const auto hop = [&](const char* path, const glm::vec3& down, const glm::vec3& up) {
        return Keys(path, Property::LocalEulerDegrees, {{0.0f, down}, {h, up}, {kHop, down}});
    };
    // The hips start at 0.95, under standing height, with thighs at -15 and knees at 25: a slight
    // crouch to spring from. They peak at 1.3 after 0.3 seconds, when the knees reach 70.
    return Clip("Cheer", kHop, true,
                {Keys(kHips, Property::LocalPosition, {{0.0f, {0, 0.95f, 0}}, {h, {0, 1.3f, 0}}, {kHop, {0, 0.95f, 0}}}),
                 hop(kKneeL, {25, 0, 0}, {70, 0, 0}), hop(kKneeR, {25, 0, 0}, {70, 0, 0}),
                 hop(kLegL, {-15, 0, 0}, {-45, 0, 0}), hop(kLegR, {-15, 0, 0}, {-45, 0, 0}),
                 hop(kArmL, {0, 0, -150}, {0, 0, -170}), hop(kArmR, {0, 0, 150}, {0, 0, 170}),
                 hop(kElbowL, {0, 0, -25}, {0, 0, 10}), hop(kElbowR, {0, 0, 25}, {0, 0, -10}),
                 hop(kHead, {-10, 0, 0}, {-20, 0, 0})});
}

enum class Hair { Ponytail, Cap, Bun, Spikes };
// AddOutfit makes the pieces on the torso, while BuildFigure makes bare arms, wristbands, bare
// shins and socks. The headband comes with the Bun hair, so VestAndHeadband shows one only in a
// look that has both.
enum class Outfit {
    JacketAndBackpack,  // a zipped jacket, jeans and a backpack
    HoodieAndShorts,    // a hood on the back, shorts with bare knees and socks
    VestAndHeadband,    // bare arms with wristbands, a sweatband round the head
    CoatAndScarf,       // a long scarf trailing behind
};

// The rows of kLooks are filled by position in this field order. The six colours share one type,
// so two of them swapped would still compile.
struct Look {
    unsigned skin, top, legs, shoes, hair, trim;
    Hair hairStyle;
    Outfit outfit;
    float shoulders;  // the body's width against the usual
};

// Four runners told apart from behind while running by hair, outfit and build, and by their
// faces on the screens between runs.
constexpr Look kLooks[kCharacterCount] = {
    {0xF1C27D, 0xE63946, 0x1D4E89, 0xFFFFFF, 0x6B3E26, 0xFFC43D, Hair::Ponytail, Outfit::JacketAndBackpack, 1.0f},
    {0xC68642, 0x2A9D8F, 0x4A4E69, 0xF4A261, 0x111111, 0xE9F5F2, Hair::Cap, Outfit::HoodieAndShorts, 0.9f},
    {0xFFDBAC, 0x9B5DE5, 0xF15BB5, 0xFFFFFF, 0xF6D365, 0x2EC4B6, Hair::Bun, Outfit::VestAndHeadband, 1.15f},
    {0x8D5524, 0xF77F00, 0x264653, 0xE9C46A, 0xEEEEEE, 0xFFE066, Hair::Spikes, Outfit::CoatAndScarf, 1.05f},
};

// An index outside the table is pulled to the nearest end: -1 gives character 0 and 9 gives
// character 3. The reference points into the constant table.
const Look& LookOf(int character) { return kLooks[static_cast<std::size_t>(std::clamp(character, 0, kCharacterCount - 1))]; }

// The name joins index and part, as in character2.trim, which keeps the characters' colours apart.
// Each part word goes with one field of Look throughout, so a new colour needs a word of its own.
engine::MaterialPtr Paint(int character, const char* part, unsigned hex) {
    return SharedMaterial("character" + std::to_string(character) + "." + part, Rgb(hex));
}

// Positions are measured from the head joint, with the face centred 0.3 above it. Each style
// starts with a hair sphere wider than the 0.66 face and set slightly back, to leave the features
// showing.
void AddHair(engine::GameObject& head, int character, const Look& look) {
    const auto hair = Paint(character, "hair", look.hair);
    using engine::Meshes::Box;
    using engine::Meshes::Sphere;
    switch (look.hairStyle) {
        case Hair::Ponytail:
            Shape(head, "Hair", Sphere(), hair, {0, 0.36f, -0.04f}, {0.72f, 0.56f, 0.72f});
            Shape(head, "Ponytail", Limb(), hair, {0, 0.3f, -0.42f}, {0.2f, 0.24f, 0.2f}, {40, 0, 0});
            Shape(head, "Tie", Detail(), Paint(character, "trim", look.trim), {0, 0.42f, -0.34f}, glm::vec3(0.12f));
            break;
        case Hair::Cap:
            Shape(head, "Hair", Sphere(), hair, {0, 0.3f, -0.05f}, {0.7f, 0.5f, 0.7f});
            // In the colour of the shoes, worn backwards: the brim sticks out behind, which
            // reads from the camera.
            Shape(head, "Cap", Sphere(), Paint(character, "shoes", look.shoes), {0, 0.44f, 0.0f}, {0.72f, 0.42f, 0.72f});
            Shape(head, "Brim", Box(), Paint(character, "shoes", look.shoes), {0, 0.42f, -0.42f}, {0.44f, 0.05f, 0.3f},
                  {-10, 0, 0});
            break;
        case Hair::Bun:
            Shape(head, "Hair", Sphere(), hair, {0, 0.36f, -0.04f}, {0.71f, 0.52f, 0.71f});
            Shape(head, "Bun", Sphere(), hair, {0, 0.7f, -0.14f}, glm::vec3(0.32f));
            Shape(head, "Headband", engine::Meshes::Cylinder(), Paint(character, "trim", look.trim), {0, 0.4f, 0.0f},
                  {0.72f, 0.1f, 0.72f});
            break;
        case Hair::Spikes:
            Shape(head, "Hair", Sphere(), hair, {0, 0.36f, -0.04f}, {0.7f, 0.5f, 0.7f});
            for (int i = -2; i <= 2; ++i) {
                const auto f = static_cast<float>(i);
                // The spikes fan out from the middle: at i = 2 one stands at x 0.24, lower at
                // 0.56, and tilts 44 degrees outwards. The -25 leans them back.
                Shape(head, "Spike", Box(), hair, {0.12f * f, 0.62f - 0.03f * std::abs(f), -0.06f}, {0.12f, 0.3f, 0.12f},
                      {-25, 0, -22.0f * f});
            }
            break;
    }
}

// A big round head with a face: eyes with a glint, brows and a smile, looking forward (+z).
engine::GameObject& AddHead(engine::GameObject& torso, int character, const Look& look) {
    using namespace engine::Meshes;
    engine::GameObject& head = Joint(torso, "Head", {0.0f, 0.22f, 0.0f}).gameObject();
    const auto skin = Paint(character, "skin", look.skin);
    const auto dark = SharedMaterial("face.eyes", Rgb(0x1B1B2F));
    const auto glint = SharedMaterial("face.glint", Rgb(0xFFFFFF), false);
    Shape(head, "Face", Sphere(), skin, {0, 0.3f, 0}, glm::vec3(0.66f));
    for (const auto& [name, x] : {std::pair{"EyeL", -0.12f}, std::pair{"EyeR", 0.12f}}) {
        engine::GameObject& eye = Shape(head, name, Detail(), dark, {x, 0.32f, 0.29f}, {0.1f, 0.14f, 0.06f});
        // The glint is a child of the eye, so its numbers are fractions of the eye's size: 0.35 of
        // a width of 0.1 is 0.035. It sits on the same side in both eyes.
        Shape(eye, "Glint", Detail(), glint, {0.2f, 0.25f, 0.4f}, glm::vec3(0.35f));
        Shape(head, "Brow", Box(), Paint(character, "hair", look.hair), {x, 0.44f, 0.28f}, {0.12f, 0.03f, 0.03f});
    }
    Shape(head, "Mouth", Box(), SharedMaterial("face.mouth", Rgb(0xB5485B)), {0, 0.17f, 0.3f}, {0.11f, 0.03f, 0.03f});
    for (float x : {-0.33f, 0.33f}) Shape(head, "Ear", Detail(), skin, {x, 0.3f, 0.0f}, {0.09f, 0.14f, 0.1f});
    AddHair(head, character, look);
    return head;
}

// What the outfit adds on top of the body: all of it shows from behind.
void AddOutfit(engine::GameObject& torso, int character, const Look& look) {
    using namespace engine::Meshes;
    const auto trim = Paint(character, "trim", look.trim);
    const float w = look.shoulders;
    switch (look.outfit) {
        case Outfit::JacketAndBackpack:
            Shape(torso, "Zip", Box(), trim, {0, -0.14f, 0.21f}, {0.06f, 0.56f, 0.02f});
            Shape(torso, "Backpack", Box(), trim, {0, -0.12f, -0.28f}, {0.44f * w, 0.46f, 0.18f});
            Shape(torso, "Pocket", Box(), Paint(character, "top", look.top), {0, -0.22f, -0.38f}, {0.3f * w, 0.16f, 0.04f});
            break;
        case Outfit::HoodieAndShorts:
            Shape(torso, "Hood", Sphere(), Paint(character, "top", look.top), {0, 0.06f, -0.22f}, {0.46f * w, 0.26f, 0.24f});
            Shape(torso, "Pocket", Box(), Paint(character, "legs", look.legs), {0, -0.3f, 0.2f}, {0.36f * w, 0.14f, 0.03f});
            break;
        case Outfit::VestAndHeadband:
            Shape(torso, "Number", Box(), trim, {0, -0.12f, -0.21f}, {0.28f, 0.22f, 0.02f});
            // Made a little wider than the body at the same w, so it stays outside the vest: with
            // w 1.15 it is 0.759 against 0.736.
            Shape(torso, "Stripe", Box(), trim, {0, -0.42f, 0.0f}, {0.66f * w, 0.06f, 0.42f});
            break;
        case Outfit::CoatAndScarf:
            Shape(torso, "Scarf", Cylinder(), trim, {0, 0.1f, 0.0f}, {0.5f, 0.12f, 0.46f});
            // The loose end streams out behind the runner.
            Shape(torso, "ScarfEnd", Box(), trim, {0.1f, -0.08f, -0.3f}, {0.14f, 0.42f, 0.05f}, {35, 0, 10});
            Shape(torso, "Button", Detail(), trim, {0, -0.28f, 0.21f}, glm::vec3(0.07f));
            Shape(torso, "Button", Detail(), trim, {0, -0.08f, 0.21f}, glm::vec3(0.07f));
            break;
    }
}

// Joints carry the meshes as children, so clips turn limbs about the hip, knee, shoulder and
// elbow. Stylised: a head and hands larger than life, so the figure reads on a phone.
void BuildFigure(engine::GameObject& root, int character) {
    const Look& look = LookOf(character);
    const auto skin = Paint(character, "skin", look.skin);
    const auto top = Paint(character, "top", look.top);
    const auto legs = Paint(character, "legs", look.legs);
    const auto shoes = Paint(character, "shoes", look.shoes);
    const auto trim = Paint(character, "trim", look.trim);
    const float w = look.shoulders;
    // Each flag puts skin in place of cloth: bare arms on sleeve and forearm, shorts on the shin
    // alone, since the thigh stays covered.
    const bool bareArms = look.outfit == Outfit::VestAndHeadband;
    const bool shorts = look.outfit == Outfit::HoodieAndShorts;
    using namespace engine::Meshes;

    // Heights add up from here: the knee is at 1.0 - 0.5 = 0.5 and the sole is centred at 0.5 -
    // 0.48 = 0.02, about level with the root. A longer leg needs a higher standing position.
    engine::GameObject& hips = Joint(root, "Hips", kHipsStanding).gameObject();
    Shape(hips, "Pelvis", Box(), legs, {0, 0.02f, 0}, {0.5f * w, 0.24f, 0.34f});
    engine::GameObject& torso = Joint(hips, "Torso", {0.0f, 0.42f, 0.0f}).gameObject();
    Shape(torso, "Body", Capsule(), top, {0, -0.16f, 0}, {0.64f * w, 0.3f, 0.4f});
    AddOutfit(torso, character, look);
    AddHead(torso, character, look);
    // Moves out with the body's width, plus a fixed 0.06 that does not scale: 0.40 at w 1 and
    // 0.451 at w 1.15.
    const float shoulder = 0.34f * w + 0.06f;
    for (const auto& [name, x] : {std::pair{"ArmL", -shoulder}, std::pair{"ArmR", shoulder}}) {
        engine::GameObject& arm = Joint(torso, name, {x, 0.02f, 0.0f}).gameObject();
        Shape(arm, "Sleeve", Limb(), bareArms ? skin : top, {0, -0.16f, 0}, {0.19f, 0.16f, 0.19f});
        engine::GameObject& elbow = Joint(arm, "Elbow", {0.0f, -0.32f, 0.0f}).gameObject();
        Shape(elbow, "Forearm", Limb(), bareArms ? skin : top, {0, -0.12f, 0}, {0.17f, 0.13f, 0.17f});
        if (bareArms) Shape(elbow, "Wristband", Cylinder(), trim, {0, -0.22f, 0}, {0.19f, 0.07f, 0.19f});
        Shape(elbow, "Hand", Detail(), skin, {0, -0.32f, 0}, glm::vec3(0.24f));
    }
    for (const auto& [name, x] : {std::pair{"LegL", -0.15f * w}, std::pair{"LegR", 0.15f * w}}) {
        engine::GameObject& leg = Joint(hips, name, {x, 0.0f, 0.0f}).gameObject();
        Shape(leg, "Thigh", Limb(), legs, {0, -0.24f, 0}, {0.25f, 0.25f, 0.25f});
        engine::GameObject& knee = Joint(leg, "Knee", {0.0f, -0.5f, 0.0f}).gameObject();
        Shape(knee, "Shin", Limb(), shorts ? skin : legs, {0, -0.2f, 0}, {0.21f, 0.2f, 0.21f});
        if (shorts) Shape(knee, "Sock", Cylinder(), trim, {0, -0.32f, 0}, {0.22f, 0.12f, 0.22f});
        Shape(knee, "Shoe", Box(), shoes, {0, -0.41f, 0.07f}, {0.27f, 0.16f, 0.42f});
        Shape(knee, "Sole", Box(), SharedMaterial("shoe.sole", Rgb(0xF4F1EA)), {0, -0.48f, 0.07f}, {0.28f, 0.04f, 0.43f});
    }
}

}  // namespace

// Filled by position, in the order of CharacterColours. All four values are unsigned, so a new
// order there would still compile. An index out of range gets the nearest character's colours.
CharacterColours ColoursOf(int character) {
    const Look& look = LookOf(character);
    return {look.skin, look.top, look.legs, look.hair};
}

void BuildRunnerModel(engine::GameObject& root, int character) {
    root.SetName("Character" + std::to_string(character));
    BuildFigure(root, character);
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(RunClip());
    animation.AddClip(JumpClip());
    // The length is given twice, to the clip and to the placing of its keys, and the two must be
    // equal.
    animation.AddClip(Clip("Roll", 0.7f, false, TuckedRoll(0.7f)));
    animation.AddClip(FlyingClip());
    animation.AddClip(DeathClip());
    animation.AddClip(IdleClip());
    animation.AddClip(CheerClip());
    animation.defaultClip = "Run";
}

// The controller is looked up once, here, so it must already be on the runner when this is called.
// The patch is centred 0.1 ahead of the runner's origin.
void AddGroundShadow(engine::GameObject& runner) {
    engine::GameObject& patch = SoftShadow(runner, {0.0f, 0.0f, 0.1f}, {2.0f, 2.4f});
    patch.SetName("GroundShadow");
    auto& shadow = patch.AddComponent<GroundShadow>();
    shadow.controller = runner.GetComponent<engine::CharacterController>();
    shadow.patch = patch.GetComponent<engine::MeshRenderer>();
}

// The joints are the runner's, so the same paths fit, but the clips are its own: Flying here is
// the riding pose and shares just its name with the runner's. Thighs at -80 and knees at 80 cancel
// about x, which leaves the shins pointing down.
void BuildRiderModel(engine::GameObject& root, int character) {
    root.SetName("Rider" + std::to_string(character));
    BuildFigure(root, character);
    auto& animation = root.AddComponent<engine::Animation>();
    // Astride, shins down the flanks, hands forward on the mane, bobbing with the gallop.
    animation.AddClip(Clip("Flying", 0.5f, true,
                           {Hold(kLegL, 0.5f, {-80, 0, -20}), Hold(kLegR, 0.5f, {-80, 0, 20}), Hold(kKneeL, 0.5f, {80, 0, 0}),
                            Hold(kKneeR, 0.5f, {80, 0, 0}), Hold(kArmL, 0.5f, {-50, 0, 0}), Hold(kArmR, 0.5f, {-50, 0, 0}),
                            Hold(kElbowL, 0.5f, {-30, 0, 0}), Hold(kElbowR, 0.5f, {-30, 0, 0}),
                            Keys(kHips, Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.25f, {0, 1.1f, 0}}, {0.5f, {0, 1.0f, 0}}})}));
    // One full turn about the vertical axis, ending at 360, which faces the same way as 0. The
    // limbs have no tracks here.
    animation.AddClip(Clip("GirlRoll", 0.7f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.35f, {0, 180, 0}}, {0.7f, {0, 360, 0}}})}));
    animation.defaultClip = "Flying";
}

// Neck, legs, tail and saddle all hang on the Body joint, so moving it moves the whole animal. At
// rest the leg joints are at 1.3 - 0.4 = 0.9 and the hooves are centred at 0.05, close to the
// root's height.
void BuildUnicornModel(engine::GameObject& root) {
    using namespace engine::Meshes;
    const auto coat = SharedMaterial("unicorn.coat", Rgb(0xFAFAFF));
    const auto mane = SharedMaterial("unicorn.mane", Rgb(0xFF5FA2));
    const auto mane2 = SharedMaterial("unicorn.mane2", Rgb(0x8E7CFF));
    const auto horn = SharedMaterial("unicorn.horn", Rgb(0xFFD166), false);
    const auto hoof = SharedMaterial("unicorn.hoof", Rgb(0xC9B8FF));

    engine::GameObject& body = Joint(root, "Body", {0.0f, 1.3f, 0.0f}).gameObject();
    Shape(body, "Barrel", Capsule(), coat, {0, 0, 0}, {0.7f, 0.75f, 0.7f}, {90, 0, 0});
    engine::GameObject& neck = Joint(body, "Neck", {0.0f, 0.5f, 0.9f}).gameObject();
    Shape(neck, "NeckMesh", Capsule(), coat, {0, 0.2f, 0}, {0.34f, 0.4f, 0.34f}, {-30, 0, 0});
    Shape(neck, "Head", Box(), coat, {0, 0.65f, 0.3f}, {0.4f, 0.4f, 0.7f}, {20, 0, 0});
    Shape(neck, "Horn", Cylinder(), horn, {0, 1.05f, 0.4f}, {0.08f, 0.5f, 0.08f}, {25, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // Four tufts in alternating colours go down the back of the neck, from height 0.55 to
        // 0.01, each 0.08 further back.
        Shape(neck, "Mane", Box(), i % 2 ? mane2 : mane, {0, 0.55f - 0.18f * static_cast<float>(i), -0.1f - 0.08f * static_cast<float>(i)},
              {0.14f, 0.22f, 0.22f});
    }
    Shape(body, "Tail", Capsule(), mane, {0, 0.1f, -1.0f}, {0.18f, 0.45f, 0.18f}, {-40, 0, 0});
    for (const auto& [name, x, z] : {std::tuple{"LegFL", -0.35f, 0.7f}, std::tuple{"LegFR", 0.35f, 0.7f},
                                     std::tuple{"LegBL", -0.35f, -0.7f}, std::tuple{"LegBR", 0.35f, -0.7f}}) {
        engine::GameObject& leg = Joint(body, name, {x, -0.4f, z}).gameObject();
        Shape(leg, "LegMesh", Capsule(), coat, {0, -0.4f, 0}, {0.2f, 0.4f, 0.2f});
        Shape(leg, "Hoof", Cylinder(), hoof, {0, -0.85f, 0}, {0.24f, 0.12f, 0.24f});
    }
    // A joint without a mesh, 1.7 above the root at rest. As a child of the body it rises and
    // tilts with it.
    Joint(body, "Saddle", {0.0f, 0.4f, 0.0f});
    auto& animation = root.AddComponent<engine::Animation>();
    const float gallop = 0.45f;
    // Phases a quarter apart make the legs reach the back of their swing one after another, about
    // 0.11 seconds apart. At time 0 LegFL is at 45, LegBL at -45 and the other two at 0. The body
    // rises by 0.15 once a cycle.
    animation.AddClip(Clip("UnicornRuns", gallop, true,
                           {Swing("Body/LegFL", gallop, 45.0f), Swing("Body/LegFR", gallop, 45.0f, 0.25f),
                            Swing("Body/LegBL", gallop, 45.0f, 0.5f), Swing("Body/LegBR", gallop, 45.0f, 0.75f),
                            Keys("Body", Property::LocalPosition,
                                 {{0.0f, {0, 1.3f, 0}}, {gallop / 2, {0, 1.45f, 0}}, {gallop, {0, 1.3f, 0}}})}));
    // The nose goes up by 25 degrees at 0.2 seconds, down by 15 at 0.5, and is level at the end.
    // The front legs reach forward, while the hind legs have no track. The length equals that of
    // the runner's Jump.
    animation.AddClip(Clip("UnicornJump", 0.67f, false,
                           {Keys("Body", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-25, 0, 0}}, {0.5f, {15, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}})}));
    animation.defaultClip = "UnicornRuns";
}

}  // namespace content
