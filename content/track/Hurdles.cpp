#include "content/track/Hurdles.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "content/models/Palette.h"
#include "content/pickups/Pickups.h"
#include "content/models/Shapes.h"
#include "content/models/SoftShadow.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/CoinScript.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Template;

// A car's body fills most of a 25-unit slot and gangways at both ends fill the rest, so the
// cars of consecutive slots make one train with an unbroken roof. The body fills most of a
// 6-unit lane, so a runner beside it keeps clear of its sides.
constexpr float kCarLength = 25.0f;
constexpr float kBodyLength = 22.0f;
constexpr float kCarWidth = 4.5f;
constexpr float kRoofHeight = 4.6f;
// The solid top a runner stands on. The car's "Train" trigger stops below it, so a runner
// who sinks a little where a slanted train meets a car does not touch the car's face.
constexpr float kRoofDeck = 0.8f;
constexpr float kBodyHeight = kRoofHeight - kRoofDeck;
// Side triggers stand this far out from the body, so a runner changing lanes into a car
// meets one well before it could reach the car's front trigger.
constexpr float kSideDepth = 1.0f;
constexpr float kRampLength = 20.0f;
// The tagged colliders sit on objects 11.5 short of the car's far end: what the track moves
// 12 ahead of a hurdle it touched (pickups, letters) lands just past the car.
constexpr float kPivotZ = kCarLength - 11.5f;
constexpr float kMiddle = kCarLength * 0.5f - kPivotZ;  // the car's middle, seen from the pivot

constexpr float kBarricadeWidth = 4.4f;
constexpr float kBarricadeDepth = 0.5f;
constexpr float kBarricadeZ = 0.5f;  // the fence stands just inside its slot
constexpr float kSmallBarricadeHeight = 1.2f;
// A running runner is 2 high and its head brushes 2.1; rolled up it is about 1.2.
constexpr float kBarBottom = 1.5f;
constexpr float kBarTop = 2.1f;
// Higher than a normal jump lifts the runner's feet (about 6.7), so the frame cannot be jumped.
constexpr float kLargeBarricadeHeight = 7.2f;

// Coin sets are placed 3 up; this puts their coins at the chest of a running runner.
constexpr float kCoinSetHeight = 3.0f;
constexpr float kCoinHeight = 1.2f;
constexpr float kCoinSpacing = 3.0f;
constexpr float kCoinSize = 1.2f;
constexpr float kMagnetPullSpeed = 100.0f;  // units per second; the runner does 50

struct ThemeLook {
    const char* name;
    unsigned roof, trim, window, chassis;  // cars
    bool glowingWindows;
    unsigned stripe, stripeLight, sign;  // barricades
    unsigned slantBody, deck;  // ramp cars; the deck colour also marks the way under a large barricade
};

// Indexed by Theme. Bodies stay red and green everywhere; the theme shows in the rest.
constexpr ThemeLook kThemeLooks[] = {
    {.name = "fernhollow", .roof = 0xF4F8FC, .trim = 0xFFFFFF, .window = 0xBFE3F7, .chassis = 0x2F3B45,
     .glowingWindows = false, .stripe = 0x2D6A4F, .stripeLight = 0xFFFFFF, .sign = 0x2D6A4F,
     .slantBody = 0x3A6EA5, .deck = 0xFFC83D},
    {.name = "saltmarrow", .roof = 0xE9D8A6, .trim = 0xF2E2B6, .window = 0x2E86AB, .chassis = 0x4B3A2A,
     .glowingWindows = false, .stripe = 0xE8772E, .stripeLight = 0xFFFFFF, .sign = 0x2E86AB,
     .slantBody = 0x1F6F8B, .deck = 0xFFC83D},
    {.name = "cindervale", .roof = 0x2B2B2E, .trim = 0xFF8C2B, .window = 0xFFB347, .chassis = 0x161414,
     .glowingWindows = true, .stripe = 0xFF7A1A, .stripeLight = 0x2B2B2E, .sign = 0x2B2B2E,
     .slantBody = 0x3A3A3F, .deck = 0xFF7A1A},
    {.name = "wrenmoor", .roof = 0xECE6DA, .trim = 0xA39E93, .window = 0xD9C6EE, .chassis = 0x3E3B45,
     .glowingWindows = false, .stripe = 0x7A4E8C, .stripeLight = 0xFFFFFF, .sign = 0x6A3F7E,
     .slantBody = 0x8A857A, .deck = 0xFFC83D},
};

const ThemeLook& LookOf(Theme theme) { return kThemeLooks[static_cast<std::size_t>(theme)]; }

std::string PartName(const ThemeLook& look, const char* part) { return std::string("hurdle.") + look.name + "." + part; }

MaterialPtr Paint(const ThemeLook& look, const char* part, unsigned hex, bool lit = true) {
    return SharedMaterial(PartName(look, part), Rgb(hex), lit);
}

// A part that tells the player what to do, so it takes its own colour in the colour-blind
// palette: yellow and black to jump, blue and white to roll under, white to run up.
MaterialPtr Paint(const ThemeLook& look, const char* part, unsigned hex, const glm::vec4& safe) {
    return SwitchableMaterial(PartName(look, part), Rgb(hex), safe);
}

MaterialPtr RedBody() { return SwitchableMaterial("hurdle.body.red", Rgb(0xD62828), safe::kVermillion); }
MaterialPtr GreenBody() { return SwitchableMaterial("hurdle.body.green", Rgb(0x2A9D48), safe::kBluishGreen); }
MaterialPtr Wheel() { return SharedMaterial("hurdle.wheel", Rgb(0x1C1C1F)); }
MaterialPtr Lamp() { return SharedMaterial("hurdle.lamp", Rgb(0xFFF1B8), false); }
MaterialPtr Gold() { return SharedMaterial("coin.gold", Rgb(0xFFC83D)); }
MaterialPtr GoldFace() { return SharedMaterial("coin.face", Rgb(0xF2A900)); }

// A box collider on its own child at the parent's origin: the contact rules read the tag of
// the object, and some of them move things relative to its position.
void ColliderBox(GameObject& parent, const char* name, const char* tag, const glm::vec3& center, const glm::vec3& size,
                 bool trigger) {
    GameObject& box = Joint(parent, name, glm::vec3(0.0f)).gameObject();
    box.SetTag(tag);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.SetCenter(center);
    collider.SetSize(size);
    collider.SetTrigger(trigger);
}

// Switches the hurdle off once the camera has passed this point, so it belongs at the far end.
void AddDestroyObstacle(GameObject& root, float farEnd) {
    Joint(root, "DestroyObstacle", {0.0f, 0.0f, farEnd}).gameObject().AddComponent<DestroyObstacle>();
}

// A car's pivot carries its tag and collider; its model hangs below, centred on the car's middle.
GameObject& CarPivot(GameObject& root, const char* tag, float triggerHeight) {
    GameObject& car = Joint(root, "Car", {0.0f, 0.0f, kPivotZ}).gameObject();
    car.SetTag(tag);
    auto& zone = car.AddComponent<engine::BoxCollider>();
    zone.SetCenter({0.0f, triggerHeight * 0.5f, kMiddle});
    zone.SetSize({kCarWidth, triggerHeight, kCarLength});
    zone.SetTrigger(true);
    return car;
}

// The solid top from `from` to the car's far end, in the car's length from its middle.
void AddRoof(GameObject& car, float from) {
    const float to = kCarLength * 0.5f;
    ColliderBox(car, "Roof", "Untagged", {0.0f, kRoofHeight - kRoofDeck * 0.5f, kMiddle + (from + to) * 0.5f},
                {kCarWidth, kRoofDeck, to - from}, false);
}

// The car's side faces send a runner changing lanes into it back to its lane. They stop below
// the roof, so runners on neighbouring roofs cross over them. From and to count from the middle.
void AddSideColliders(GameObject& car, float from, float to, float top) {
    const float x = kCarWidth * 0.5f + kSideDepth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        ColliderBox(car, "Side Collider", "Side Collider", {side * x, top * 0.5f, kMiddle + (from + to) * 0.5f},
                    {kSideDepth, top, to - from}, true);
    }
}

GameObject& Model(GameObject& car) { return Joint(car, "Model", {0.0f, 0.0f, kMiddle}).gameObject(); }

// The bellows joining a car body to the next car, at end -1 (front) or +1 (back).
void AddGangway(GameObject& model, const ThemeLook& look, float end) {
    const float length = (kCarLength - kBodyLength) * 0.5f;
    Shape(model, "Gangway", engine::Meshes::Box(), Paint(look, "chassis", look.chassis),
          {0, (1.0f + kRoofHeight) * 0.5f, end * (kBodyLength + length) * 0.5f}, {2.0f, kRoofHeight - 1.1f, length});
}

// The frame, the wheels and both gangways of a car body.
void AddUnderframe(GameObject& model, const ThemeLook& look) {
    using namespace engine::Meshes;
    Shape(model, "Chassis", Box(), Paint(look, "chassis", look.chassis), {0, 0.75f, 0}, {kCarWidth - 0.4f, 0.5f, kBodyLength - 1.0f});
    for (float end : {-1.0f, 1.0f}) {
        AddGangway(model, look, end);
        for (float axle : {-1.0f, 1.0f}) {
            const float z = end * (kBodyLength * 0.5f - 3.0f) + axle * 1.1f;
            for (float side : {-1.0f, 1.0f}) {
                Shape(model, "Wheel", Cylinder(16), Wheel(), {side * (kCarWidth * 0.5f - 0.55f), 0.5f, z},
                      {1.0f, 0.25f, 1.0f}, {0, 0, 90});
            }
        }
    }
}

enum class CarStyle { Passenger, Freight };

// A car standing on the ground, its front at the root's origin and running along +z. The car
// itself carries the "Train" trigger: the runner passes through it (a crash, a unicorn save or
// the blinking after a revive decide what follows), and only the roof is solid.
void BuildCar(GameObject& root, const ThemeLook& look, const MaterialPtr& body, CarStyle style) {
    using namespace engine::Meshes;
    GameObject& car = CarPivot(root, "Train", kBodyHeight);
    AddRoof(car, -kCarLength * 0.5f);
    AddSideColliders(car, -kCarLength * 0.5f, kCarLength * 0.5f, kBodyHeight);

    const auto roof = Paint(look, "roof", look.roof);
    const auto trim = Paint(look, "trim", look.trim);
    const auto window = Paint(look, "window", look.window, !look.glowingWindows);
    GameObject& model = Model(car);
    SoftShadow(model, glm::vec3(0.0f), {kCarWidth + 1.6f, kCarLength + 1.0f});
    AddUnderframe(model, look);
    const float bodyBottom = 1.0f;
    const float bodyTop = kRoofHeight - 0.35f;
    Shape(model, "Body", Box(), body, {0, (bodyBottom + bodyTop) * 0.5f, 0}, {kCarWidth, bodyTop - bodyBottom, kBodyLength});
    Shape(model, "RoofCap", Box(), roof, {0, kRoofHeight - 0.175f, 0}, {kCarWidth + 0.1f, 0.35f, kBodyLength + 0.1f});
    Shape(model, "Trim", Box(), trim, {0, 1.45f, 0}, {kCarWidth + 0.06f, 0.3f, kBodyLength + 0.06f});
    // The ends face the camera: a window and two lamps make the front read as a car.
    for (float end : {-1.0f, 1.0f}) {
        const float z = end * (kBodyLength * 0.5f + 0.03f);
        for (float side : {-1.0f, 1.0f}) {
            Shape(model, "EndWindow", Box(), window, {side * 1.45f, 3.0f, z}, {0.9f, 1.0f, 0.06f});
            Shape(model, "Lamp", Box(), Lamp(), {side * 1.5f, 1.9f, z}, {0.5f, 0.35f, 0.06f});
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kCarWidth * 0.5f + 0.03f);
        if (style == CarStyle::Passenger) {
            Shape(model, "WindowBand", Box(), trim, {x, 2.3f, 0}, {0.06f, 0.15f, kBodyLength - 1.0f});
            for (int i = 0; i < 6; ++i) {
                const float z = -kBodyLength * 0.5f + 2.5f + 3.4f * static_cast<float>(i);
                Shape(model, "Window", Box(), window, {x, 3.05f, z}, {0.06f, 1.1f, 2.3f});
            }
        } else {
            Shape(model, "Door", Box(), trim, {x, 2.55f, 0}, {0.06f, 2.7f, 4.0f});
            for (int i = 0; i < 8; ++i) {
                const float z = -kBodyLength * 0.5f + 1.5f + 2.7f * static_cast<float>(i);
                if (std::abs(z) < 2.5f) continue;  // the door has no ribs
                Shape(model, "Rib", Box(), roof, {x, 2.6f, z}, {0.08f, 3.0f, 0.25f});
            }
        }
    }
    AddDestroyObstacle(root, kCarLength);
}

// A ramp car: its deck rises from the ground at the front to roof height, so a runner runs
// up it onto the roofs of the cars behind. The ramp is solid; the "DisableCoin" zone over the
// car clears coins, mud and pickups that would stand inside it.
void BuildSlantCar(GameObject& root, const ThemeLook& look) {
    using namespace engine::Meshes;
    GameObject& car = CarPivot(root, "DisableCoin", kRoofHeight);
    const float front = -kCarLength * 0.5f;
    const float rampMiddle = front + kRampLength * 0.5f;
    GameObject& ramp = Joint(car, "Ramp", glm::vec3(0.0f)).gameObject();
    auto& slope = ramp.AddComponent<engine::RampCollider>();
    slope.SetCenter({0.0f, kRoofHeight * 0.5f, kMiddle + rampMiddle});
    slope.SetSize({kCarWidth, kRoofHeight, kRampLength});
    AddRoof(car, front + kRampLength);
    // The sides step up with the ramp and stay below its deck: a runner may step onto the low
    // end from the side, and one on a neighbouring ramp of the same height crosses over.
    constexpr int kSideSteps = 4;
    const float step = kRampLength / kSideSteps;
    for (int i = 1; i < kSideSteps; ++i) {
        const float from = front + step * static_cast<float>(i);
        const float deckThere = kRoofHeight * step * static_cast<float>(i) / kRampLength;
        AddSideColliders(car, from, from + step, deckThere - 0.5f);
    }
    AddSideColliders(car, front + kRampLength, kCarLength * 0.5f, kBodyHeight);

    const auto sides = Paint(look, "slant", look.slantBody);
    const auto deck = Paint(look, "deck", look.deck, safe::kWhite);
    const auto stripes = Paint(look, "chassis", look.chassis);
    GameObject& model = Model(car);
    SoftShadow(model, glm::vec3(0.0f), {kCarWidth + 1.6f, kCarLength + 1.0f});
    // The ramp comes down to the ground at the front, so only the back joins the next car.
    AddGangway(model, look, 1.0f);
    const float topLength = kBodyLength - kRampLength + (kCarLength - kBodyLength) * 0.5f;
    const float topMiddle = front + kRampLength + topLength * 0.5f;
    Shape(model, "RampBody", Ramp(), sides, {0, kRoofHeight * 0.5f, rampMiddle}, {kCarWidth, kRoofHeight, kRampLength});
    Shape(model, "TopBody", Box(), sides, {0, kRoofHeight * 0.5f, topMiddle}, {kCarWidth, kRoofHeight, topLength});
    // The deck in a bright colour with dark bars across it reads as a way up from far off.
    const float slopeDegrees = glm::degrees(std::atan2(kRoofHeight, kRampLength));
    const float slopeLength = std::hypot(kRampLength, kRoofHeight);
    const glm::vec3 tilt(-slopeDegrees, 0.0f, 0.0f);
    Shape(model, "Deck", Box(), deck, {0, kRoofHeight * 0.5f + 0.03f, rampMiddle}, {kCarWidth - 0.2f, 0.06f, slopeLength}, tilt);
    constexpr int kBars = 7;
    for (int i = 0; i < kBars; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kBars;
        Shape(model, "DeckBar", Box(), stripes, {0, kRoofHeight * t + 0.07f, front + kRampLength * t},
              {kCarWidth - 0.6f, 0.06f, 0.7f}, tilt);
    }
    Shape(model, "TopDeck", Box(), deck, {0, kRoofHeight + 0.03f, topMiddle}, {kCarWidth - 0.2f, 0.06f, topLength});
    AddDestroyObstacle(root, kCarLength);
}

// Alternating stripes along x across a bar, so the bar reads as a barrier at any distance.
void StripedBar(GameObject& parent, const MaterialPtr& dark, const MaterialPtr& light, float y, float height, int segments) {
    const float width = kBarricadeWidth / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float x = -kBarricadeWidth * 0.5f + width * (static_cast<float>(i) + 0.5f);
        Shape(parent, "Stripe", engine::Meshes::Box(), i % 2 ? light : dark, {x, y, kBarricadeZ},
              {width, height, 0.18f});
    }
}

// The hurdle's root carries its trigger, so the rules see the whole barricade.
void AddBarricadeTrigger(GameObject& root, const char* tag, float bottom, float top) {
    root.SetTag(tag);
    auto& hit = root.AddComponent<engine::BoxCollider>();
    hit.SetCenter({0.0f, (bottom + top) * 0.5f, kBarricadeZ});
    hit.SetSize({kBarricadeWidth, top - bottom, kBarricadeDepth});
    hit.SetTrigger(true);
}

// A low striped fence across the lane: jump it.
void BuildSmallBarricade(GameObject& root, const ThemeLook& look) {
    using namespace engine::Meshes;
    AddBarricadeTrigger(root, "SmallBarigade", 0.0f, kSmallBarricadeHeight);
    const auto post = Paint(look, "chassis", look.chassis);
    SoftShadow(root, {0.0f, 0.0f, kBarricadeZ}, {kBarricadeWidth + 1.2f, 2.0f});
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kBarricadeWidth * 0.5f - 0.2f);
        Shape(root, "Post", Box(), post, {x, kSmallBarricadeHeight * 0.5f, kBarricadeZ}, {0.25f, kSmallBarricadeHeight, 0.25f});
        Shape(root, "Foot", Box(), post, {x, 0.05f, kBarricadeZ}, {0.35f, 0.1f, 0.9f});
    }
    const auto dark = Paint(look, "stripe", look.stripe, safe::kYellow);
    const auto light = Paint(look, "stripeLight", look.stripeLight, safe::kBlack);
    StripedBar(root, dark, light, 0.45f, 0.35f, 6);
    StripedBar(root, dark, light, kSmallBarricadeHeight - 0.2f, 0.35f, 6);
    AddDestroyObstacle(root, kBarricadeZ + 1.0f);
}

// A tall gate with a striped bar at head height and a sign above it: roll under the bar.
// The trigger starts just under the bar and runs to the top; a runner always passes through
// it, and only a roll (tested by the contact rules) or flying over the top gets by.
void BuildLargeBarricade(GameObject& root, const ThemeLook& look) {
    using namespace engine::Meshes;
    AddBarricadeTrigger(root, "LargeBarigade", kBarBottom - 0.2f, kLargeBarricadeHeight);
    const auto post = Paint(look, "chassis", look.chassis);
    SoftShadow(root, {0.0f, 0.0f, kBarricadeZ}, {kBarricadeWidth + 1.6f, 2.6f});
    const auto panel = Paint(look, "sign", look.sign, safe::kBlue);
    const auto arrow = Paint(look, "deck", look.deck, safe::kWhite);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kBarricadeWidth * 0.5f + 0.2f);
        Shape(root, "Post", Box(), post, {x, kLargeBarricadeHeight * 0.5f, kBarricadeZ}, {0.4f, kLargeBarricadeHeight, 0.4f});
        Shape(root, "Foot", Box(), post, {x, 0.08f, kBarricadeZ}, {0.6f, 0.16f, 1.2f});
    }
    Shape(root, "TopBeam", Box(), post, {0, kLargeBarricadeHeight - 0.25f, kBarricadeZ}, {kBarricadeWidth + 0.8f, 0.5f, 0.4f});
    StripedBar(root, Paint(look, "rollStripe", look.stripe, safe::kBlue), Paint(look, "rollStripeLight", look.stripeLight, safe::kWhite),
               (kBarBottom + kBarTop) * 0.5f, kBarTop - kBarBottom, 7);
    const float panelBottom = kBarTop + 0.9f;
    const float panelTop = kLargeBarricadeHeight - 0.6f;
    Shape(root, "Sign", Box(), panel, {0, (panelBottom + panelTop) * 0.5f, kBarricadeZ}, {kBarricadeWidth - 0.3f, panelTop - panelBottom, 0.15f});
    // A chevron pointing down on the sign: go under.
    const float arrowY = (panelBottom + panelTop) * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Shape(root, "Arrow", Box(), arrow, {side * 0.55f, arrowY, kBarricadeZ - 0.1f}, {1.6f, 0.4f, 0.05f}, {0, 0, side * 35.0f});
    }
    AddDestroyObstacle(root, kBarricadeZ + 1.0f);
}

// One coin: the tagged trigger stays still, the upright disc below it spins.
void BuildCoin(GameObject& coin) {
    using engine::Meshes::Cylinder;
    coin.SetTag("Coin");
    auto& pickup = coin.AddComponent<engine::BoxCollider>();
    pickup.SetSize(glm::vec3(kCoinSize));
    pickup.SetTrigger(true);
    GameObject& disc = Shape(coin, "CoinMesh", Cylinder(20), Gold(), {0, 0, 0}, {1.1f, 0.16f, 1.1f}, {90, 0, 0});
    Shape(disc, "Face", Cylinder(20), GoldFace(), {0, 0, 0}, {0.7f, 1.3f, 0.7f});
    auto& behaviour = coin.AddComponent<CoinScript>();
    behaviour.coinRenderer = disc;
    behaviour.x2Particles = DoubleCoinsBurst();
    // Faster than the runner, so a magnet pulls in coins from the outer lanes too.
    behaviour.speed = kMagnetPullSpeed;
}

// A row of coins along +z. The set is one body, so its coins hear the hurdles and coins of
// other sets they overlap, and the whole set goes when one of them meets a hurdle.
void BuildCoinSet(GameObject& root, int count) {
    root.AddComponent<engine::Rigidbody>();
    for (int i = 0; i < count; ++i) {
        GameObject& coin =
            Joint(root, "Coin", {0.0f, kCoinHeight - kCoinSetHeight, kCoinSpacing * static_cast<float>(i)}).gameObject();
        BuildCoin(coin);
    }
    AddDestroyObstacle(root, kCoinSpacing * static_cast<float>(count - 1) + 1.0f);
}

template <class Build>
Template Themed(const std::string& name, Theme theme, Build build) {
    const ThemeLook& look = LookOf(theme);
    return {name + " " + look.name, [&look, build](GameObject& root) { build(root, look); }};
}

std::vector<Template> TrainCars(const char* colour, MaterialPtr (*body)(), Theme theme) {
    const std::string name = std::string(colour) + " Train";
    return {Themed(name + " Passenger", theme,
                   [body](GameObject& root, const ThemeLook& look) { BuildCar(root, look, body(), CarStyle::Passenger); }),
            Themed(name + " Freight", theme,
                   [body](GameObject& root, const ThemeLook& look) { BuildCar(root, look, body(), CarStyle::Freight); })};
}

using ThemeTemplates = std::vector<Template> (*)(Theme);

ObjectPooling& ThemedFactory(GameObject& manager, const char* name, ThemeTemplates templates) {
    GameObject& object = manager.engine().CreateObject(name, &manager.transform());
    auto& factory = object.AddComponent<ObjectPooling>();
    factory.WrenmoorHurdles = templates(Theme::Wrenmoor);
    factory.Fernhollow = templates(Theme::Fernhollow);
    factory.Saltmarrow = templates(Theme::Saltmarrow);
    factory.Cindervale = templates(Theme::Cindervale);
    return factory;
}

}  // namespace

std::vector<Template> RedTrains(Theme theme) { return TrainCars("Red", RedBody, theme); }

std::vector<Template> GreenTrains(Theme theme) { return TrainCars("Green", GreenBody, theme); }

std::vector<Template> SlantTrains(Theme theme) { return {Themed("Slant Train", theme, BuildSlantCar)}; }

std::vector<Template> SmallBarigades(Theme theme) { return {Themed("Small Barigade", theme, BuildSmallBarricade)}; }

std::vector<Template> LargeBarigades(Theme theme) { return {Themed("Large Barigade", theme, BuildLargeBarricade)}; }

std::vector<Template> CoinSets() {
    std::vector<Template> sets;
    for (int count : {3, 5, 7}) {
        sets.push_back({"Coins " + std::to_string(count), [count](GameObject& root) { BuildCoinSet(root, count); }});
    }
    return sets;
}

Template JetpackCoin() { return {"Jetpack Coin", BuildCoin}; }

void BuildObjectPools(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    GameObject& root = engine.CreateObject("ObjectPoolingManager");
    auto& manager = root.AddComponent<ObjectPoolingManager>();
    GameObject& coins = engine.CreateObject("coinPool", &root.transform());
    auto& coinPool = coins.AddComponent<ObjectPooling>();
    coinPool.decider = true;
    coinPool.coins = CoinSets();
    coinPool.Uppercoins = JetpackCoin();
    manager.coinPool = coinPool;
    manager.redTrainPool = ThemedFactory(root, "redTrainPool", RedTrains);
    manager.greenTrainPool = ThemedFactory(root, "greenTrainPool", GreenTrains);
    manager.slantTrainPool = ThemedFactory(root, "slantTrainPool", SlantTrains);
    manager.smallBarigadePool = ThemedFactory(root, "smallBarigadePool", SmallBarigades);
    manager.largeBarigadePool = ThemedFactory(root, "largeBarigadePool", LargeBarigades);
}

}  // namespace content
