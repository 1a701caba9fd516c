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

AnimationTrack Swing(const std::string& path, float length, float degrees, float phase = 0.0f) {
    // Five keys make a back-and-forth swing about x over one cycle; phase shifts it by quarters.
    AnimationTrack track{path, Property::LocalEulerDegrees, {}};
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

constexpr glm::vec3 kHipsStanding{0.0f, 1.0f, 0.0f};

// The roll: a low tuck, legs forward and the body curled over them, rocking forward and
// back. Every part stays above the ground and under a gate's bar, and the back faces the
// camera as a compact block about two thirds of the runner's height.
std::vector<AnimationTrack> TuckedRoll(float length) {
    constexpr float kTuckTime = 0.1f;  // seconds to curl up and to open again
    const float middle = length * 0.5f;
    const float open = length - kTuckTime;
    const auto tucked = [&](const std::string& path, Property property, const glm::vec3& rest, const glm::vec3& held,
                            const glm::vec3& deepest) {
        return Keys(path, property, {{0.0f, rest}, {kTuckTime, held}, {middle, deepest}, {open, held}, {length, rest}});
    };
    const glm::vec3 low{0.0f, 0.4f, 0.0f};
    return {tucked("Hips", Property::LocalPosition, kHipsStanding, low, low),
            tucked("Hips", Property::LocalEulerDegrees, glm::vec3(0.0f), {15, 0, 0}, {25, 0, 0}),
            tucked("Hips/Torso", Property::LocalEulerDegrees, glm::vec3(0.0f), {70, 0, 0}, {70, 0, 0}),
            tucked("Hips/Torso/ArmL", Property::LocalEulerDegrees, glm::vec3(0.0f), {-70, 0, 0}, {-70, 0, 0}),
            tucked("Hips/Torso/ArmR", Property::LocalEulerDegrees, glm::vec3(0.0f), {-70, 0, 0}, {-70, 0, 0}),
            Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {-90, 0, 0}}, {length, {-90, 0, 0}}}),
            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {-90, 0, 0}}, {length, {-90, 0, 0}}})};
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    clip->tracks = std::move(tracks);
    return clip;
}

struct Look {
    unsigned skin, top, legs, shoes, hair;
    enum class Hair { Ponytail, Cap, Bun, Spikes } style;
};

// Four runners told apart by outfit colours and hair, as seen from behind while running.
constexpr Look kLooks[kCharacterCount] = {
    {0xF1C27D, 0xE63946, 0x1D4E89, 0xFFFFFF, 0x6B3E26, Look::Hair::Ponytail},
    {0xC68642, 0x2A9D8F, 0x4A4E69, 0xF4A261, 0x111111, Look::Hair::Cap},
    {0xFFDBAC, 0x9B5DE5, 0xF15BB5, 0xFFFFFF, 0xF6D365, Look::Hair::Bun},
    {0x8D5524, 0xF77F00, 0x264653, 0xE9C46A, 0xEEEEEE, Look::Hair::Spikes},
};

engine::MaterialPtr Paint(int character, const char* part, unsigned hex) {
    return SharedMaterial("character" + std::to_string(character) + "." + part, Rgb(hex));
}

void AddHair(engine::GameObject& head, int character, const Look& look) {
    const auto hair = Paint(character, "hair", look.hair);
    using engine::Meshes::Box;
    using engine::Meshes::Sphere;
    switch (look.style) {
        case Look::Hair::Ponytail:
            Shape(head, "Hair", Sphere(), hair, {0, 0.2f, -0.03f}, {0.46f, 0.34f, 0.46f});
            Shape(head, "Ponytail", engine::Meshes::Capsule(), hair, {0, 0.05f, -0.3f}, {0.12f, 0.2f, 0.12f}, {35, 0, 0});
            break;
        case Look::Hair::Cap:
            Shape(head, "Cap", engine::Meshes::Cylinder(), hair, {0, 0.26f, 0}, {0.46f, 0.16f, 0.46f});
            Shape(head, "Brim", Box(), hair, {0, 0.2f, 0.25f}, {0.4f, 0.04f, 0.22f});
            break;
        case Look::Hair::Bun:
            Shape(head, "Hair", Sphere(), hair, {0, 0.2f, -0.03f}, {0.45f, 0.3f, 0.45f});
            Shape(head, "Bun", Sphere(), hair, {0, 0.42f, -0.12f}, {0.24f, 0.24f, 0.24f});
            break;
        case Look::Hair::Spikes:
            for (int i = -1; i <= 1; ++i) {
                Shape(head, "Spike", Box(), hair, {0.12f * static_cast<float>(i), 0.32f, -0.05f}, {0.1f, 0.26f, 0.1f},
                      {-20, 0, -25.0f * static_cast<float>(i)});
            }
            break;
    }
}

// Joints carry the meshes as children, so clips turn limbs about the hip and shoulder.
void BuildFigure(engine::GameObject& root, int character) {
    const Look& look = kLooks[static_cast<std::size_t>(character) % kCharacterCount];
    const auto skin = Paint(character, "skin", look.skin);
    const auto top = Paint(character, "top", look.top);
    const auto legs = Paint(character, "legs", look.legs);
    const auto shoes = Paint(character, "shoes", look.shoes);
    using namespace engine::Meshes;

    engine::GameObject& hips = Joint(root, "Hips", {0.0f, 1.0f, 0.0f}).gameObject();
    engine::GameObject& torso = Joint(hips, "Torso", {0.0f, 0.45f, 0.0f}).gameObject();
    Shape(torso, "Body", Box(), top, {0, -0.2f, 0}, {0.62f, 0.72f, 0.36f});
    engine::GameObject& head = Joint(torso, "Head", {0.0f, 0.65f, 0.0f}).gameObject();
    Shape(head, "Face", Sphere(), skin, {0, 0.1f, 0}, {0.42f, 0.44f, 0.42f});
    AddHair(head, character, look);
    for (const auto& [name, x] : {std::pair{"ArmL", -0.4f}, std::pair{"ArmR", 0.4f}}) {
        engine::GameObject& arm = Joint(torso, name, {x, 0.1f, 0.0f}).gameObject();
        Shape(arm, "Sleeve", Capsule(), top, {0, -0.18f, 0}, {0.17f, 0.2f, 0.17f});
        Shape(arm, "Hand", Sphere(), skin, {0, -0.5f, 0}, {0.15f, 0.15f, 0.15f});
    }
    for (const auto& [name, x] : {std::pair{"LegL", -0.17f}, std::pair{"LegR", 0.17f}}) {
        engine::GameObject& leg = Joint(hips, name, {x, 0.0f, 0.0f}).gameObject();
        Shape(leg, "Thigh", Capsule(), legs, {0, -0.42f, 0}, {0.22f, 0.42f, 0.22f});
        Shape(leg, "Shoe", Box(), shoes, {0, -0.92f, 0.06f}, {0.22f, 0.14f, 0.34f});
    }
}

}  // namespace

CharacterColours ColoursOf(int character) {
    const Look& look = kLooks[static_cast<std::size_t>(character) % kCharacterCount];
    return {look.skin, look.top, look.legs, look.hair};
}

void BuildRunnerModel(engine::GameObject& root, int character) {
    root.SetName("Character" + std::to_string(character));
    BuildFigure(root, character);
    auto& animation = root.AddComponent<engine::Animation>();
    const float stride = 0.4f;
    animation.AddClip(Clip("Run", stride, true,
                           {Swing("Hips/LegL", stride, 40.0f), Swing("Hips/LegR", stride, 40.0f, 0.5f),
                            Swing("Hips/Torso/ArmL", stride, 35.0f, 0.5f), Swing("Hips/Torso/ArmR", stride, 35.0f),
                            Keys("Hips", Property::LocalPosition,
                                 {{0.0f, {0, 1.0f, 0}}, {stride / 4, {0, 1.08f, 0}}, {stride / 2, {0, 1.0f, 0}},
                                  {stride * 3 / 4, {0, 1.08f, 0}}, {stride, {0, 1.0f, 0}}})}));
    animation.AddClip(Clip("Jump", 0.67f, false,
                           {Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-60, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-30, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/Torso/ArmL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {0, 0, -150}}, {0.67f, {0, 0, 0}}}),
                            Keys("Hips/Torso/ArmR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {0, 0, 150}}, {0.67f, {0, 0, 0}}})}));
    animation.AddClip(Clip("Roll", 0.7f, false, TuckedRoll(0.7f)));
    animation.AddClip(Clip("Flying", 1.0f, true,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {20, 0, 0}}, {0.5f, {25, 0, 0}}, {1.0f, {20, 0, 0}}}),
                            Swing("Hips/LegL", 1.0f, 10.0f), Swing("Hips/LegR", 1.0f, 10.0f, 0.5f),
                            Keys("Hips/Torso/ArmL", Property::LocalEulerDegrees, {{0.0f, {0, 0, -70}}, {1.0f, {0, 0, -70}}}),
                            Keys("Hips/Torso/ArmR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 70}}, {1.0f, {0, 0, 70}}})}));
    animation.AddClip(Clip("DeathOne", 0.8f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.5f, {-90, 0, 0}}, {0.8f, {-90, 0, 0}}}),
                            Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.5f, {0, 0.3f, -0.6f}}, {0.8f, {0, 0.3f, -0.6f}}})}));
    animation.defaultClip = "Run";
}

void AddGroundShadow(engine::GameObject& runner) {
    engine::GameObject& patch = SoftShadow(runner, {0.0f, 0.0f, 0.1f}, {2.0f, 2.4f});
    patch.SetName("GroundShadow");
    auto& shadow = patch.AddComponent<GroundShadow>();
    shadow.controller = runner.GetComponent<engine::CharacterController>();
    shadow.patch = patch.GetComponent<engine::MeshRenderer>();
}

void BuildRiderModel(engine::GameObject& root, int character) {
    root.SetName("Rider" + std::to_string(character));
    BuildFigure(root, character);
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(Clip("Flying", 0.5f, true,
                           {Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {-80, 0, -20}}, {0.5f, {-80, 0, -20}}}),
                            Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {-80, 0, 20}}, {0.5f, {-80, 0, 20}}}),
                            Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {0.25f, {0, 1.1f, 0}}, {0.5f, {0, 1.0f, 0}}})}));
    animation.AddClip(Clip("GirlRoll", 0.7f, false,
                           {Keys("Hips", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.35f, {0, 180, 0}}, {0.7f, {0, 360, 0}}})}));
    animation.defaultClip = "Flying";
}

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
    Joint(body, "Saddle", {0.0f, 0.4f, 0.0f});
    auto& animation = root.AddComponent<engine::Animation>();
    const float gallop = 0.45f;
    animation.AddClip(Clip("UnicornRuns", gallop, true,
                           {Swing("Body/LegFL", gallop, 45.0f), Swing("Body/LegFR", gallop, 45.0f, 0.25f),
                            Swing("Body/LegBL", gallop, 45.0f, 0.5f), Swing("Body/LegBR", gallop, 45.0f, 0.75f),
                            Keys("Body", Property::LocalPosition,
                                 {{0.0f, {0, 1.3f, 0}}, {gallop / 2, {0, 1.45f, 0}}, {gallop, {0, 1.3f, 0}}})}));
    animation.AddClip(Clip("UnicornJump", 0.67f, false,
                           {Keys("Body", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-25, 0, 0}}, {0.5f, {15, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}}),
                            Keys("Body/LegFR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {0.2f, {-70, 0, 0}}, {0.67f, {0, 0, 0}}})}));
    animation.defaultClip = "UnicornRuns";
}

engine::AnimationClipPtr RunnerIdleClip() {
    constexpr float kBreath = 2.4f;
    return Clip("Idle", kBreath, true,
                {Keys("Hips", Property::LocalPosition, {{0.0f, {0, 1.0f, 0}}, {kBreath / 2, {0, 1.03f, 0}}, {kBreath, {0, 1.0f, 0}}}),
                 Keys("Hips/Torso/Head", Property::LocalEulerDegrees,
                      {{0.0f, {0, -12, 0}}, {kBreath / 2, {4, 12, 0}}, {kBreath, {0, -12, 0}}}),
                 Swing("Hips/Torso/ArmL", kBreath, 6.0f), Swing("Hips/Torso/ArmR", kBreath, 6.0f, 0.5f),
                 // Both feet down: a run's stride must not linger.
                 Keys("Hips/LegL", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {kBreath, {0, 0, 0}}}),
                 Keys("Hips/LegR", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {kBreath, {0, 0, 0}}})});
}

}  // namespace content
