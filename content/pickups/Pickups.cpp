#include "content/pickups/Pickups.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/Lifetime.h"
#include "game/gameplay/contacts/TouchWithHurdle.h"
#include "game/track/DestroyPowerUp.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Template;
using namespace engine::Meshes;

// Drops are placed 1.2 below the ground; the model floats at the runner's chest above that.
constexpr float kDropDepth = 1.2f;
constexpr float kModelHeight = kDropDepth + 1.7f;
constexpr float kPickupScale = 1.3f;
// The runner's back, seen from its feet: the worn jetpack sits here, small.
constexpr glm::vec3 kWornOffset{0.0f, 1.3f, -0.42f};
constexpr float kWornScale = 0.5f;
// The peacock jetpack's holder is turned a quarter about the vertical when worn.
constexpr float kPeacockHolderTurn = 90.0f;

constexpr float kHaloAlpha = 0.28f;

MaterialPtr Paint(const char* part, unsigned hex) { return SharedMaterial(std::string("pickup.") + part, Rgb(hex)); }
// The colours that tell one pickup from another change in the colour-blind palette.
MaterialPtr Paint(const char* part, unsigned hex, const glm::vec4& safe) {
    return SwitchableMaterial(std::string("pickup.") + part, Rgb(hex), safe);
}
MaterialPtr Glowing(const char* part, unsigned hex) {
    return SharedMaterial(std::string("pickup.glow.") + part, Rgb(hex), false);
}
MaterialPtr Glowing(const char* part, unsigned hex, const glm::vec4& safe) {
    return SwitchableMaterial(std::string("pickup.glow.") + part, Rgb(hex), safe, false);
}
// A soft see-through shell around a pickup, so it reads as glowing from far off.
MaterialPtr Halo(const char* part, unsigned hex, const glm::vec4& safe) {
    MaterialPtr material = SwitchableMaterial(std::string("pickup.halo.") + part, Rgb(hex, kHaloAlpha),
                                              glm::vec4(glm::vec3(safe), kHaloAlpha), false);
    material->transparent = true;
    return material;
}

std::shared_ptr<engine::AnimationClip> SpinAndBob() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Spin";
    clip->length = 2.0f;
    clip->loop = true;
    using Property = engine::AnimationTrack::Property;
    clip->tracks.push_back({"Model", Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {2.0f, {0, 360, 0}}}});
    clip->tracks.push_back({"Model",
                            Property::LocalPosition,
                            {{0.0f, {0, kModelHeight, 0}}, {1.0f, {0, kModelHeight + 0.35f, 0}}, {2.0f, {0, kModelHeight, 0}}}});
    return clip;
}

// A pickup's root: the tagged trigger the runner touches, a body so hurdles it was dropped
// into hear it, the step past such a hurdle, the clean-up behind the camera, and a spinning
// model with a halo. Returns the model's holder.
GameObject& PickupRoot(GameObject& root, const char* tag, const MaterialPtr& halo) {
    root.SetTag(tag);
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetCenter({0.0f, kModelHeight, 0.0f});
    trigger.SetSize({2.6f, 3.0f, 1.6f});
    trigger.SetTrigger(true);
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<TouchWithHurdle>();
    // It removes its parent, the whole pickup.
    Joint(root, "DestroyPowerUp", glm::vec3(0.0f)).gameObject().AddComponent<DestroyPowerUp>();

    GameObject& model = Joint(root, "Model", {0.0f, kModelHeight, 0.0f}).gameObject();
    Shape(root, "Halo", Sphere(), halo, {0.0f, kModelHeight + 0.15f, 0.0f}, glm::vec3(2.6f));
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(SpinAndBob());
    animation.defaultClip = "Spin";
    GameObject& scaled = Joint(model, "Shape", glm::vec3(0.0f)).gameObject();
    scaled.transform().SetLocalScale(glm::vec3(kPickupScale));
    return scaled;
}

// --- magnet: a red horseshoe with silver poles ------------------------------------------

void BuildHorseshoe(GameObject& model) {
    const auto red = Paint("magnet.red", 0xE02A2A, safe::kVermillion);
    const auto silver = Paint("magnet.silver", 0xDDE3EA);
    constexpr float kRadius = 0.45f;
    constexpr float kBar = 0.34f;
    constexpr float kArm = 0.5f;
    constexpr int kSegments = 7;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = pi + pi * (static_cast<float>(i) + 0.5f) / kSegments;
        Shape(model, "Bend", Box(), red, {kRadius * std::cos(angle), kRadius * std::sin(angle) - 0.2f, 0.0f},
              {kBar, pi * kRadius / kSegments * 1.25f, kBar}, {0, 0, glm::degrees(angle)});
    }
    for (float side : {-1.0f, 1.0f}) {
        Shape(model, "Arm", Box(), red, {side * kRadius, kArm * 0.5f - 0.2f, 0.0f}, {kBar, kArm, kBar});
        Shape(model, "Pole", Box(), silver, {side * kRadius, kArm + 0.12f - 0.2f, 0.0f}, {kBar + 0.02f, 0.24f, kBar + 0.02f});
    }
}

// --- jetpacks: two tanks on a harness, dressed in the unicorn or the peacock look --------

struct JetpackLook {
    const char* name;
    unsigned tank, band, nozzle;
    glm::vec4 safeTank, safeBand;  // in the colour-blind palette
};

constexpr JetpackLook kUnicornLook{"unicorn", 0xFAF7FF, 0xD9408F, 0xB8A9C9, safe::kWhite, safe::kReddishPurple};
constexpr JetpackLook kPeacockLook{"peacock", 0x0F8B8D, 0x2A9D48, 0x1D4E89, safe::kBluishGreen, safe::kBlue};

void BuildTanks(GameObject& model, const JetpackLook& look) {
    const std::string name = look.name;
    const auto tank = Paint((name + ".tank").c_str(), look.tank, look.safeTank);
    const auto band = Paint((name + ".band").c_str(), look.band, look.safeBand);
    const auto nozzle = Paint((name + ".nozzle").c_str(), look.nozzle);
    const auto flame = Glowing("flame", 0xFFB347);
    Shape(model, "Harness", Box(), band, {0, 0, 0.22f}, {0.9f, 0.8f, 0.12f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.27f;
        Shape(model, "Tank", Cylinder(16), tank, {x, 0, 0}, {0.46f, 1.1f, 0.46f});
        Shape(model, "Cap", Sphere(8, 16), tank, {x, 0.55f, 0}, {0.46f, 0.4f, 0.46f});
        Shape(model, "Band", Cylinder(16), band, {x, 0.25f, 0}, {0.5f, 0.1f, 0.5f});
        Shape(model, "Band", Cylinder(16), band, {x, -0.25f, 0}, {0.5f, 0.1f, 0.5f});
        Shape(model, "Nozzle", Cylinder(12), nozzle, {x, -0.64f, 0}, {0.3f, 0.2f, 0.3f});
        Shape(model, "Flame", Capsule(6, 10), flame, {x, -0.9f, 0}, {0.2f, 0.2f, 0.2f});
    }
}

// White and pink, with a golden spiral horn between the tanks and a pink mane.
void BuildUnicornPack(GameObject& model) {
    BuildTanks(model, kUnicornLook);
    const auto gold = Glowing("unicorn.horn", 0xFFD166);
    const auto pink = Paint("unicorn.mane", 0xFF6FB5, safe::kReddishPurple);
    const auto lilac = Paint("unicorn.mane2", 0xC77DFF);
    GameObject& horn = Joint(model, "Horn", {0.0f, 0.75f, -0.05f}).gameObject();
    horn.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(-12.0f, 0.0f, 0.0f))));
    for (int i = 0; i < 4; ++i) {
        const float width = 0.22f - 0.05f * static_cast<float>(i);
        Shape(horn, "Ring", Cylinder(10), gold, {0, 0.14f * static_cast<float>(i), 0}, {width, 0.16f, width},
              {0, 30.0f * static_cast<float>(i), 0});
    }
    for (int i = 0; i < 3; ++i) {
        Shape(model, "Mane", Sphere(6, 10), i % 2 ? lilac : pink, {0, 0.5f - 0.3f * static_cast<float>(i), 0.18f},
              glm::vec3(0.24f));
    }
    const auto wing = Paint("unicorn.tank", kUnicornLook.tank, kUnicornLook.safeTank);
    for (float side : {-1.0f, 1.0f}) {
        Shape(model, "Wing", Box(), wing, {side * 0.7f, 0.25f, 0.1f}, {0.6f, 0.28f, 0.06f}, {0, 0, side * 25.0f});
    }
}

// Blue-green, with a fanned tail of feathers, each ending in a gold-and-blue eye. The fan
// opens to both sides and leaves the middle clear, so a runner's head shows through it.
void BuildPeacockPack(GameObject& model) {
    BuildTanks(model, kPeacockLook);
    const auto green = Paint("peacock.feather", 0x2A9D48, safe::kBluishGreen);
    const auto teal = Paint("peacock.feather2", 0x118AB2, safe::kSkyBlue);
    const auto eye = Glowing("peacock.eye", 0xFFC83D);
    const auto pupil = Paint("peacock.pupil", 0x143F8F, safe::kBlue);
    constexpr int kFeathersPerSide = 4;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kFeathersPerSide; ++i) {
            const float degrees = side * (30.0f + 17.0f * static_cast<float>(i));
            GameObject& feather = Joint(model, "Feather", {0.0f, -0.1f, 0.3f}).gameObject();
            feather.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, -degrees))));
            Shape(feather, "Vane", Box(), i % 2 ? teal : green, {0, 0.65f, 0}, {0.24f, 1.3f, 0.05f});
            Shape(feather, "Eye", Sphere(6, 10), eye, {0, 1.3f, -0.02f}, {0.34f, 0.34f, 0.08f});
            Shape(feather, "Pupil", Sphere(6, 10), pupil, {0, 1.3f, -0.06f}, {0.16f, 0.16f, 0.06f});
        }
    }
}

// A round badge with a rim. The disc's axis points at the camera (along z); its face is at
// z = -0.14.
void BadgeDisc(GameObject& model, const MaterialPtr& face, const MaterialPtr& rim) {
    Shape(model, "Rim", Cylinder(24), rim, {0, 0, 0.02f}, {1.75f, 0.24f, 1.75f}, {90, 0, 0});
    Shape(model, "Disc", Cylinder(24), face, {0, 0, 0}, {1.55f, 0.28f, 1.55f}, {90, 0, 0});
}

// --- double coins: a gold badge with a "2x" on its face -------------------------------

void BuildBadge(GameObject& model) {
    // In the colour-blind palette the badge turns white, apart from the gold of a coin.
    const auto ink = Paint("badge.ink", 0x8C1C13, safe::kBlack);
    BadgeDisc(model, Glowing("badge.gold", 0xFFC83D, safe::kWhite), Paint("badge.rim", 0xF2A900, safe::kOrange));
    constexpr float kFace = -0.15f;
    constexpr float kStroke = 0.11f;
    // The "2" as five strokes of a seven-segment digit.
    constexpr float kWidth = 0.42f;
    constexpr float kHeight = 0.7f;
    constexpr float kDigitX = -0.25f;
    for (float y : {kHeight * 0.5f, 0.0f, -kHeight * 0.5f}) {
        Shape(model, "Two", Box(), ink, {kDigitX, y, kFace}, {kWidth, kStroke, 0.04f});
    }
    Shape(model, "Two", Box(), ink, {kDigitX + kWidth * 0.5f, kHeight * 0.25f, kFace}, {kStroke, kHeight * 0.5f, 0.04f});
    Shape(model, "Two", Box(), ink, {kDigitX - kWidth * 0.5f, -kHeight * 0.25f, kFace}, {kStroke, kHeight * 0.5f, 0.04f});
    for (float degrees : {45.0f, -45.0f}) {
        Shape(model, "X", Box(), ink, {0.33f, -0.12f, kFace}, {0.42f, kStroke, 0.04f}, {0, 0, degrees});
    }
}

// --- double score: a blue badge with a gold star ------------------------------------------

void BuildStarBadge(GameObject& model) {
    const auto gold = Glowing("star.gold", 0xFFD166, safe::kYellow);
    BadgeDisc(model, Glowing("star.blue", 0x3A86FF, safe::kBlue), Paint("star.rim", 0x1D4E89));
    // Five points from the middle, and a heart that joins them.
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        const float degrees = 360.0f * static_cast<float>(i) / kPoints;
        const float angle = glm::radians(degrees + 90.0f);
        Shape(model, "Point", Box(), gold, {0.28f * std::cos(angle), 0.28f * std::sin(angle), -0.16f}, {0.2f, 0.56f, 0.05f},
              {0, 0, degrees});
    }
    Shape(model, "Heart", Cylinder(10), gold, {0, 0, -0.16f}, {0.42f, 0.05f, 0.42f}, {90, 0, 0});
}

struct HaloLook {
    const char* name;
    unsigned colour;
    glm::vec4 safe;
};

template <class Build>
Template Pickup(const char* name, const char* tag, const HaloLook& halo, Build build) {
    return {name, [=](GameObject& root) { build(PickupRoot(root, tag, Halo(halo.name, halo.colour, halo.safe))); }};
}

void Worn(GameObject& holder, void (*build)(GameObject&), float holderTurn) {
    GameObject& pack = Joint(holder, "Pack", kWornOffset).gameObject();
    pack.transform().SetLocalScale(glm::vec3(kWornScale));
    // Undo the holder's turn, so the pack faces back whichever way the holder points.
    pack.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, -holderTurn, 0.0f))));
    build(pack);
}

engine::ParticleSystem& Burst(GameObject& root, int count, const glm::vec4& colour, float speed) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.burstCount = count;
    particles.startColor = colour;
    particles.endColor = glm::vec4(glm::vec3(colour), 0.0f);
    particles.startSpeed = speed;
    particles.minLifetime = 0.3f;
    particles.maxLifetime = 0.6f;
    particles.startSize = 0.25f;
    particles.playOnEnable = true;
    return particles;
}

}  // namespace

std::vector<Template> PowerUpPickups() {
    return {
        Pickup("MagnetPower", "MagnetPower", {"magnet", 0xFF5A5A, safe::kVermillion}, BuildHorseshoe),
        Pickup("JatPackPower", "JatPackPower", {"unicorn", 0xFF9ED2, safe::kReddishPurple}, BuildUnicornPack),
        Pickup("JatPackPowerPeacock", "JatPackPowerPeacock", {"peacock", 0x36D6B0, safe::kBluishGreen}, BuildPeacockPack),
        Pickup("DoubleCoin", "DoubleCoin", {"badge", 0xFFE066, safe::kWhite}, BuildBadge),
        Pickup("DoubleScore", "DoubleScore", {"star", 0x7FB2FF, safe::kSkyBlue}, BuildStarBadge),
    };
}

void AddCoinCollector(GameObject& player) {
    // Wide enough for all three lanes, and reaching well ahead: a pulled coin must meet the
    // runner head on, since one that starts level with it never catches up.
    GameObject& zone = Joint(player, "CoinCollector", glm::vec3(0.0f)).gameObject();
    zone.SetTag("CoinCollector");
    auto& reach = zone.AddComponent<engine::BoxCollider>();
    reach.SetCenter({0.0f, 2.5f, 10.0f});
    reach.SetSize({20.0f, 7.0f, 24.0f});
    reach.SetTrigger(true);
}

void BuildUnicornJetpack(GameObject& holder) { Worn(holder, BuildUnicornPack, 0.0f); }

void BuildPeacockJetpack(GameObject& holder) { Worn(holder, BuildPeacockPack, kPeacockHolderTurn); }

Template CoinPickupBurst() {
    return {"CoinPickupBurst", [](GameObject& root) {
                Burst(root, 10, Rgb(0xFFD166), 3.0f);
                root.AddComponent<DestroyAfterTime>().destroyTime = 1.0f;
            }};
}

Template DoubleCoinsBurst() {
    return {"DoubleCoinsBurst", [](GameObject& root) {
                Burst(root, 16, Rgb(0xFFF3B0), 4.5f).gravity = glm::vec3(0.0f, -2.0f, 0.0f);
            }};
}

}  // namespace content
