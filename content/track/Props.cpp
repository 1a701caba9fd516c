/*
 * Builds the scenery beside the track out of boxes, spheres, cylinders and cones, and lists for
 * each theme which props it may use. A planner picks an entry from PropKinds by index, and the
 * entry's builder then hangs shapes on the object it is given, shaped by a variant that the
 * planner draws from 0 to 1. The builders share one set of axes: y = 0 is the ground, z runs along
 * the track, and x grows away from it, so fronts face towards negative x. Colours come from the
 * theme's Look through Paint, while the cone mesh and the smoke material are made once and then
 * shared.
 */
#include "content/track/Props.h"

#include <array>
#include <cmath>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/track/SceneryMotion.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Meshes::Box;

// Few segments are enough for shapes this small, and every rounded prop goes through these three
// helpers, so a change of count here alters them all.
engine::MeshPtr Round() { return engine::Meshes::Sphere(6, 8); }
engine::MeshPtr Post() { return engine::Meshes::Cylinder(8); }
// Six sides instead of eight leave the facets plain to see, which the basalt columns count on for
// their hexagonal look.
engine::MeshPtr Column() { return engine::Meshes::Cylinder(6); }

// The colours a theme dresses its props in; one accent per theme.
struct Look {
    // Starts the name of each material made by Paint, so equal part names in two themes stay
    // apart.
    const char* theme;
    unsigned wood, metal, stone, foliage, accent, wall, roof, window, trunk;
    // True makes House paint its windows unlit, so they keep their full colour whatever the light.
    bool glowingWindows;
};

// Indexed by Theme.
constexpr std::array<Look, 4> kLooks{{
    {"fernhollow", 0x8A5A3C, 0x4A5866, 0xA9B8C6, 0x2D6A4F, 0xD64045, 0x9C6B43, 0xF4F8FC, 0xFFD98A, 0x6D4C3D, true},
    {"saltmarrow", 0xB98A5E, 0x3C3C46, 0x9E8E7E, 0xE8772E, 0x2E86AB, 0xF2E2B6, 0xC8452B, 0x2E86AB, 0x5E4030, false},
    {"cindervale", 0x4B3A2A, 0x2F2A2A, 0x2B2624, 0x5A4A3A, 0xFF8C2A, 0x4E4440, 0x2A2220, 0xFFB347, 0x3A2A20, true},
    {"wrenmoor", 0x7A5A3E, 0x3E4A44, 0x8D8A84, 0x9B6BB0, 0x3E7D5A, 0xB4AFA3, 0x5A5F6E, 0xE8D9A0, 0x5A4A3E, false},
}};

// Turns the enum value straight into a row number, so the rows of kLooks must stand in the order
// of Theme. A value past the last row throws std::out_of_range.
const Look& LookOf(Theme theme) { return kLooks.at(static_cast<std::size_t>(theme)); }

// Builds the shared name from theme and part, as in "fernhollow.prop.wood". The colour is not part
// of the name, so a part that comes in two colours needs two part names, as the hut's stripes
// have. Pass false for `lit` for things that should seem to shine by themselves, such as lamps and
// embers.
MaterialPtr Paint(const Look& look, const char* part, unsigned hex, bool lit = true) {
    return SharedMaterial(std::string(look.theme) + ".prop." + part, Rgb(hex), lit);
}

// --- near dressing, in each theme's colours -------------------------------------------

template <Theme T>
void Fence(GameObject& at, float variant) {
    // The theme is a template argument so that each instance has the plain (object, variant)
    // signature which the table in PropKinds stores.
    const Look& look = LookOf(T);
    const auto wood = Paint(look, "wood", look.wood);
    const int posts = variant < 0.5f ? 3 : 4;
    for (int i = 0; i < posts; ++i) {
        // Spreads the posts evenly from -3.6 to 3.6: three stand at -3.6, 0 and 3.6, four at -3.6,
        // -1.2, 1.2 and 3.6. The division needs at least two posts.
        const float z = -3.6f + 7.2f * static_cast<float>(i) / static_cast<float>(posts - 1);
        Shape(at, "FencePost", Box(), wood, {0.2f, 0.65f, z}, {0.25f, 1.3f, 0.25f});
    }
    // The rails run 0.2 past the end posts on both sides, and their 7.6 stays within the length of
    // 8 that PropKinds gives a fence.
    for (float y : {0.5f, 1.05f}) Shape(at, "FenceRail", Box(), wood, {0.2f, y, 0.0f}, {0.12f, 0.15f, 7.6f});
}

template <Theme T>
void LampPost(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    // From 5 to 6.5 units; pole, arm and lamp all take their place from this, so they stay joined
    // at any height.
    const float height = 5.0f + 1.5f * variant;
    // The lamp hangs towards the track but stays beside it.
    Shape(at, "LampPole", Post(), Paint(look, "metal", look.metal), {1.3f, height * 0.5f, 0.0f}, {0.25f, height, 0.25f});
    // Reaches from x = 0 to 1.4, just past the pole at 1.3, so nothing crosses x = 0 towards the
    // track.
    Shape(at, "LampArm", Box(), Paint(look, "metal", look.metal), {0.7f, height - 0.1f, 0.0f}, {1.4f, 0.15f, 0.15f});
    Shape(at, "Lamp", Round(), Paint(look, "lamp", 0xFFE39A, false), {0.3f, height - 0.35f, 0.0f}, glm::vec3(0.6f));
}

template <Theme T>
void Signal(GameObject& at, float) {
    const Look& look = LookOf(T);
    Shape(at, "SignalPole", Post(), Paint(look, "metal", look.metal), {0.5f, 2.3f, 0.0f}, {0.3f, 4.6f, 0.3f});
    Shape(at, "SignalHead", Box(), Paint(look, "signal", 0x1E1E24), {0.5f, 5.0f, 0.0f}, {0.7f, 1.6f, 0.7f});
    // Both lights sit at x = 0.12, a little in front of the head's face at 0.5 - 0.35 = 0.15, so
    // about half of each ball shows. They are unlit, so both always seem to be on.
    Shape(at, "SignalRed", Round(), Paint(look, "signal.red", 0xFF3B30, false), {0.12f, 5.4f, 0.0f}, glm::vec3(0.4f));
    Shape(at, "SignalGreen", Round(), Paint(look, "signal.green", 0x34C759, false), {0.12f, 4.6f, 0.0f}, glm::vec3(0.4f));
}

template <Theme T>
void Bench(GameObject& at, float) {
    const Look& look = LookOf(T);
    const auto wood = Paint(look, "wood", look.wood);
    Shape(at, "BenchSeat", Box(), wood, {0.7f, 0.6f, 0.0f}, {1.0f, 0.15f, 3.2f});
    // The back stands on the far side of the seat, so the bench faces the track.
    Shape(at, "BenchBack", Box(), wood, {1.2f, 1.05f, 0.0f}, {0.15f, 0.75f, 3.2f});
    for (float z : {-1.4f, 1.4f}) Shape(at, "BenchLeg", Box(), Paint(look, "metal", look.metal), {0.75f, 0.3f, z}, {0.9f, 0.6f, 0.15f});
}

template <Theme T>
void Bush(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    const auto leaves = Paint(look, "bush", look.foliage);
    // Only the height follows the variant while the centre stays at 0.8, so a taller bush also
    // reaches further into the ground and never leaves a gap under it.
    Shape(at, "Bush", Round(), leaves, {1.5f, 0.8f, 0.0f}, {3.0f, 1.8f + variant, 3.4f});
    Shape(at, "Bush", Round(), leaves, {2.2f, 1.0f, 1.1f}, {2.0f, 1.6f, 2.0f});
}

template <Theme T>
void Rock(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    const auto stone = Paint(look, "stone", look.stone);
    // Sunk like the bush: at 1.6 high the bottom lies at 0.6 - 0.8 = -0.2, at 2.6 high at -0.7.
    Shape(at, "Rock", Round(), stone, {1.6f, 0.6f, 0.0f}, {3.2f, 1.6f + variant, 3.4f});
    Shape(at, "Rock", Round(), stone, {0.6f, 0.3f, -1.5f}, {1.4f, 1.0f, 1.2f});
}

template <Theme T>
void Crates(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    const auto wood = Paint(look, "crate", look.wood);
    Shape(at, "Crate", Box(), wood, {0.8f, 0.8f, -0.8f}, glm::vec3(1.6f));
    Shape(at, "Crate", Box(), wood, {0.9f, 0.7f, 0.9f}, glm::vec3(1.4f), {0.0f, 15.0f, 0.0f});
    // Rests on the first crate, whose top is at 1.6: a crate 1.2 high centred at 2.2 has its
    // bottom at 2.2 - 0.6 = 1.6. Change one size and the other height must follow.
    if (variant > 0.4f) Shape(at, "Crate", Box(), wood, {0.9f, 2.2f, -0.6f}, glm::vec3(1.2f), {0.0f, 30.0f, 0.0f});
}

template <Theme T>
void Cart(GameObject& at, float) {
    const Look& look = LookOf(T);
    Shape(at, "CartBody", Box(), Paint(look, "accent", look.accent), {1.2f, 1.1f, 0.0f}, {1.8f, 1.1f, 3.6f});
    const auto dark = Paint(look, "metal", look.metal);
    for (float x : {0.25f, 2.15f}) {
        // A cylinder stands upright by default, so a quarter turn about z lays its axis across the
        // cart and the 0.2 becomes the wheel's thickness. The centre at 0.45 is half of 0.9, which
        // puts the rim on the ground.
        for (float z : {-1.2f, 1.2f}) Shape(at, "CartWheel", Post(), dark, {x, 0.45f, z}, {0.9f, 0.2f, 0.9f}, {0.0f, 0.0f, 90.0f});
    }
    Shape(at, "CartHandle", Box(), dark, {1.2f, 1.4f, 2.4f}, {0.15f, 0.15f, 1.4f});
}

// --- middle masses ---------------------------------------------------------------------

// Two to six storeys with a gabled roof, a row of windows per storey and a door, facing the track.
template <Theme T>
void House(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    constexpr float kStorey = 2.6f;
    // The cast cuts off the fraction, so 4.99 rather than 5 keeps a variant of exactly 1 at six
    // storeys instead of seven. A variant of 0.5 gives 2 + 2 = 4 storeys, 10.4 units high.
    const int storeys = 2 + static_cast<int>(variant * 4.99f);
    const float height = kStorey * static_cast<float>(storeys);
    Shape(at, "HouseWall", Box(), Paint(look, "wall", look.wall), {3.0f, height * 0.5f, 0.0f}, {6.0f, height, 8.0f});
    // A box turned on its edge makes the gable; its lower half sinks into the walls.
    Shape(at, "HouseRoof", Box(), Paint(look, "roof", look.roof), {3.0f, height, 0.0f}, {4.6f, 4.6f, 8.8f}, {0.0f, 0.0f, 45.0f});
    // The flag is turned round because Paint asks whether the material is lit by the scene, and
    // glowing windows must not be.
    const auto glass = Paint(look, "window", look.window, !look.glowingWindows);
    for (int i = 0; i < storeys; ++i) {
        // One strip serves as the whole row. It stands 0.08 out from the wall's face at x = 0,
        // since a strip level with the wall would flicker against it.
        Shape(at, "HouseWindows", Box(), glass, {-0.03f, kStorey * (static_cast<float>(i) + 0.55f), 0.0f}, {0.1f, 1.0f, 6.4f});
    }
    // Overlaps the lowest window strip, so it comes out further, to x = -0.11 against -0.08, and
    // hides the glass behind it.
    Shape(at, "HouseDoor", Box(), Paint(look, "door", look.trunk), {-0.06f, 0.9f, 2.6f}, {0.1f, 1.8f, 1.2f});
    // Starts 0.8 above the wall top, where the sloping roof still covers it, so no gap shows
    // between roof and chimney.
    Shape(at, "Chimney", Box(), Paint(look, "stone", look.stone), {4.2f, height + 2.0f, -2.5f}, {0.9f, 2.4f, 0.9f});
}

template <Theme T>
void Shed(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    const float height = 2.4f + variant;
    Shape(at, "ShedWall", Box(), Paint(look, "wood", look.wood), {2.0f, height * 0.5f, 0.0f}, {4.0f, height, 5.0f});
    // A single slab tipped about the z axis gives one slope along the length of the shed; it is
    // larger than the walls so that it overhangs them.
    Shape(at, "ShedRoof", Box(), Paint(look, "roof", look.roof), {2.0f, height + 0.3f, 0.0f}, {4.8f, 0.3f, 5.6f}, {0.0f, 0.0f, -12.0f});
    Shape(at, "ShedDoor", Box(), Paint(look, "door", look.trunk), {-0.04f, 0.9f, 0.0f}, {0.1f, 1.8f, 1.6f});
}

// Tall rock masses in three steps.
template <Theme T>
void Cliff(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    const auto stone = Paint(look, "cliff", look.stone);
    // Scales heights only, never the footprint: the three blocks are 9, 6 and 12 high at variant 0
    // and twice that at 1. Each centre is half its block's height, which keeps the feet on the
    // ground.
    const float rise = 1.0f + variant;
    Shape(at, "Cliff", Box(), stone, {3.5f, 4.5f * rise, 0.0f}, {6.0f, 9.0f * rise, 7.0f}, {0.0f, 8.0f, 0.0f});
    Shape(at, "Cliff", Box(), stone, {2.0f, 3.0f * rise, 3.5f}, {4.0f, 6.0f * rise, 4.0f}, {0.0f, -14.0f, 0.0f});
    Shape(at, "Cliff", Box(), stone, {5.0f, 6.0f * rise, -2.5f}, {4.0f, 12.0f * rise, 4.0f}, {0.0f, 20.0f, 0.0f});
}

// A round-crowned tree; `tall` stretches it.
void RoundTree(GameObject& at, const Look& look, const glm::vec3& base, float tall) {
    // The trunk ends at 4 * tall and the crown begins at 5 * tall - 1.8 * tall = 3.2 * tall, so
    // the two overlap at any stretch. The widths do not follow `tall`.
    Shape(at, "Trunk", Post(), Paint(look, "trunk", look.trunk), base + glm::vec3(0, 2.0f * tall, 0), {0.6f, 4.0f * tall, 0.6f});
    Shape(at, "Crown", Round(), Paint(look, "crown", look.foliage), base + glm::vec3(0, 5.0f * tall, 0), {4.2f, 3.6f * tall, 4.2f});
}

template <Theme T>
void Grove(GameObject& at, float variant) {
    const Look& look = LookOf(T);
    // The variant works against itself here: the first tree grows from 1.0 to 1.3 while the second
    // shrinks from 1.3 to 1.1, so groves differ in outline and not just in size.
    RoundTree(at, look, {2.0f, 0.0f, -3.0f}, 1.0f + 0.3f * variant);
    RoundTree(at, look, {5.0f, 0.0f, 1.0f}, 1.3f - 0.2f * variant);
    RoundTree(at, look, {2.5f, 0.0f, 3.5f}, 0.8f);
}

// --- fernhollow ------------------------------------------------------------------------

const Look& kFern = kLooks[0];

// Everything, offsets included, is multiplied by `size`, so the tree keeps its proportions. `base`
// is the point on the ground under the trunk.
void PineAt(GameObject& at, const glm::vec3& base, float size) {
    Shape(at, "Trunk", Post(), Paint(kFern, "trunk", kFern.trunk), base + glm::vec3(0, 1.0f * size, 0), glm::vec3(0.6f, 2.0f, 0.6f) * size);
    // Three shrinking tiers read as a pine from far away; the top one carries snow.
    for (int tier = 0; tier < 3; ++tier) {
        // At size 1 the tiers are centred at 3.2, 5.2 and 7.2 and are 5.0, 3.7 and 2.4 wide. Each
        // is 3.6 high but only 2 above the last, so they overlap and no trunk shows between them.
        const float t = static_cast<float>(tier);
        Shape(at, "Pine", SceneryCone(), Paint(kFern, "pine", 0x2D6A4F), base + glm::vec3(0, size * (3.2f + 2.0f * t), 0),
              glm::vec3(5.0f - 1.3f * t, 3.6f, 5.0f - 1.3f * t) * size);
    }
    Shape(at, "SnowCap", SceneryCone(), Paint(kFern, "snow", 0xF4F8FC), base + glm::vec3(0, size * 8.0f, 0), glm::vec3(1.4f, 1.2f, 1.4f) * size);
}

// At the largest size, 1.1 + 0.5 = 1.6, the lowest tier is 8 wide. Centred at x = 4 it just
// reaches x = 0, and it fills the length of 8 in PropKinds, so a larger size needs both numbers
// changed.
void Pine(GameObject& at, float variant) { PineAt(at, {4.0f, 0.0f, 0.0f}, 1.1f + 0.5f * variant); }

void PineGrove(GameObject& at, float variant) {
    // With the widest tiers counted, the outer trees reach z = -3.5 - 3.0 = -6.5 and 4.0 + 2.5 =
    // 6.5 at most, which is the 13 that PropKinds reserves.
    PineAt(at, {2.5f, 0.0f, -3.5f}, 0.9f + 0.3f * variant);
    PineAt(at, {6.0f, 0.0f, 0.5f}, 1.3f);
    PineAt(at, {3.0f, 0.0f, 4.0f}, 1.0f - 0.2f * variant);
}

void Snowman(GameObject& at, float) {
    const auto snow = Paint(kFern, "snow", 0xF4F8FC);
    Shape(at, "SnowmanBase", Round(), snow, {1.0f, 0.8f, 0.0f}, glm::vec3(1.6f));
    Shape(at, "SnowmanBody", Round(), snow, {1.0f, 1.95f, 0.0f}, glm::vec3(1.1f));
    Shape(at, "SnowmanHead", Round(), snow, {1.0f, 2.75f, 0.0f}, glm::vec3(0.75f));
    // The quarter turn about z lays the cone down with its tip towards the track, and its wide end
    // is buried in the head.
    Shape(at, "SnowmanNose", SceneryCone(), Paint(kFern, "carrot", 0xF08A24), {0.6f, 2.75f, 0.0f}, {0.2f, 0.5f, 0.2f}, {0.0f, 0.0f, 90.0f});
    Shape(at, "SnowmanScarf", Post(), Paint(kFern, "accent", kFern.accent), {1.0f, 2.4f, 0.0f}, {0.9f, 0.2f, 0.9f});
}

// --- saltmarrow ------------------------------------------------------------------------

const Look& kSalt = kLooks[1];

void Boat(GameObject& at, float variant) {
    Shape(at, "BoatHull", Box(), Paint(kSalt, "hull", variant < 0.5f ? 0x2E86AB : 0xD64045), {1.2f, 0.5f, 0.0f}, {2.0f, 1.0f, 5.0f});
    Shape(at, "BoatMast", Post(), Paint(kSalt, "wood", kSalt.wood), {1.2f, 3.0f, 0.5f}, {0.15f, 4.5f, 0.15f});
    auto& sail = Shape(at, "BoatSail", Box(), Paint(kSalt, "sail", 0xFFF8EC), {1.2f, 3.2f, -0.6f}, {0.05f, 3.0f, 2.0f});
    // The phase stays at its default and Sway reads the common game clock, so the sails of all
    // boats swing in step.
    sail.AddComponent<Sway>().amplitudeDegrees = 6.0f;
}

// Stripes in the accent colour, and a pennant on the roof.
void BeachHut(GameObject& at, float variant) {
    // Name and colour switch on the same test, so blue and red are asked for as two separate
    // shared materials.
    const auto stripe = Paint(kSalt, variant < 0.5f ? "hut.blue" : "hut.red", variant < 0.5f ? 0x2E86AB : 0xD64045);
    Shape(at, "HutWall", Box(), Paint(kSalt, "wall", kSalt.wall), {2.0f, 1.6f, 0.0f}, {4.0f, 3.2f, 4.0f});
    for (float z : {-1.3f, 0.0f, 1.3f}) Shape(at, "HutStripe", Box(), stripe, {-0.03f, 1.6f, z}, {0.1f, 3.2f, 0.5f});
    // The same turned box as on the house: its diagonal of about 4.2 just covers the 4.0 of the
    // walls.
    Shape(at, "HutRoof", Box(), stripe, {2.0f, 3.2f, 0.0f}, {3.0f, 3.0f, 4.6f}, {0.0f, 0.0f, 45.0f});
    Shape(at, "FlagPole", Post(), Paint(kSalt, "metal", kSalt.metal), {2.0f, 5.6f, 0.0f}, {0.1f, 2.4f, 0.1f});
    // An empty joint at the pole is what sways. The cloth hangs from it with its centre 0.7 out,
    // half its length, so it swings by its edge around the pole and not about its own middle.
    GameObject& flag = Joint(at, "Flag", {2.0f, 6.4f, 0.0f}).gameObject();
    Shape(flag, "FlagCloth", Box(), Paint(kSalt, "flag", 0xFFC83D), {0.0f, 0.0f, 0.7f}, {0.05f, 0.7f, 1.4f});
    // Puts neighbouring flags out of step with each other.
    flag.AddComponent<Sway>().phase = variant;
}

void Lighthouse(GameObject& at, float variant) {
    const float height = 14.0f + 6.0f * variant;
    const auto white = Paint(kSalt, "tower.white", 0xF7F3EA);
    const auto red = Paint(kSalt, "tower.red", 0xD64045);
    for (int band = 0; band < 4; ++band) {
        // Centre of the band, counted in quarters of the tower: at height 14 the bands are 3.5
        // high and centred at 1.75, 5.25, 8.75 and 12.25, so they stack without gaps.
        const float y = height * (static_cast<float>(band) + 0.5f) / 4.0f;
        // Narrows the tower by 0.3 a band, from 3.2 at the foot to 2.3 at the top.
        const float r = 3.2f - 0.3f * static_cast<float>(band);
        Shape(at, "LighthouseBand", Column(), band % 2 == 0 ? white : red, {3.0f, y, 0.0f}, {r, height / 4.0f, r});
    }
    // Lamp and beam hang on a joint of their own so that Spin turns them alone; the tower and the
    // cap stay still.
    GameObject& lamp = Joint(at, "LighthouseLamp", {3.0f, height + 0.8f, 0.0f}).gameObject();
    Shape(lamp, "Lamp", Column(), Paint(kSalt, "lamp", 0xFFE39A, false), {0.0f, 0.0f, 0.0f}, {1.8f, 1.6f, 1.8f});
    Shape(lamp, "Beam", Box(), Paint(kSalt, "lamp", 0xFFE39A, false), {0.0f, 0.0f, 0.0f}, {5.0f, 0.3f, 0.3f});
    // A turn takes four seconds. The beam sticks out on both sides of the lamp, so it sweeps past
    // a given spot every two.
    lamp.AddComponent<Spin>().degreesPerSecond = 90.0f;
    Shape(at, "LighthouseCap", SceneryCone(), red, {3.0f, height + 2.4f, 0.0f}, {2.4f, 1.8f, 2.4f});
}

void HarbourCrane(GameObject& at, float variant) {
    const auto steel = Paint(kSalt, "crane", 0xE8A13A);
    // Legs, cab and joint are all placed from this height: the cab sits on the legs and the joint
    // half a unit above the cab.
    const float height = 12.0f + 4.0f * variant;
    for (float x : {1.0f, 4.0f}) {
        for (float z : {-1.5f, 1.5f}) Shape(at, "CraneLeg", Box(), steel, {x, height * 0.5f, z}, {0.5f, height, 0.5f});
    }
    Shape(at, "CraneCab", Box(), steel, {2.5f, height + 1.0f, 0.0f}, {4.0f, 2.0f, 3.5f});
    GameObject& jib = Joint(at, "CraneJib", {2.5f, height + 2.5f, 0.0f}).gameObject();
    // The jib reaches out over the harbour, away from the track.
    Shape(jib, "Jib", Box(), steel, {3.0f, 0.0f, 0.0f}, {12.0f, 0.6f, 0.6f});
    // The cable's centre is half its length below the jib, so its top end meets the jib. As a
    // child of the joint it swings along.
    Shape(jib, "Hook", Box(), Paint(kSalt, "metal", kSalt.metal), {7.0f, -2.5f, 0.0f}, {0.1f, 5.0f, 0.1f});
    auto& swing = jib.AddComponent<Sway>();
    // Sway turns about the upright axis unless told otherwise, so the jib slews 25 degrees to
    // either side, there and back in twelve seconds.
    swing.amplitudeDegrees = 25.0f;
    swing.period = 12.0f;
    swing.phase = variant;
}

// --- cindervale ------------------------------------------------------------------------

const Look& kCinder = kLooks[2];

void EmberPit(GameObject& at, float) {
    const auto stone = Paint(kCinder, "stone", kCinder.stone);
    for (int i = 0; i < 5; ++i) {
        // A fifth of a full turn in radians, so the five stones ring the embers evenly at 1.1 from
        // their centre. Another number of stones needs another angle.
        const float a = 1.2566f * static_cast<float>(i);
        Shape(at, "PitStone", Round(), stone, {1.5f + 1.1f * std::cos(a), 0.3f, 1.1f * std::sin(a)}, glm::vec3(0.9f));
    }
    Shape(at, "Embers", Round(), Paint(kCinder, "ember", 0xFF8C2A, false), {1.5f, 0.25f, 0.0f}, {1.6f, 0.6f, 1.6f});
}

// Hexagonal basalt columns of several heights.
void BasaltColumns(GameObject& at, float variant) {
    const auto basalt = Paint(kCinder, "basalt", 0x3B3634);
    // x and z are places on the ground but y is a height, not a position; the loop below works out
    // the centre from it.
    constexpr std::array<glm::vec3, 5> kColumns{{{1.5f, 6.0f, -2.5f}, {3.0f, 9.0f, -0.5f}, {1.8f, 4.5f, 1.5f}, {4.5f, 12.0f, 2.0f}, {5.0f, 7.0f, -2.8f}}};
    for (const glm::vec3& c : kColumns) {
        // Stretches all five by one factor from 0.8 to 1.3, so their order of height stays the
        // same: the tallest goes from 9.6 to 15.6.
        const float height = c.y * (0.8f + 0.5f * variant);
        Shape(at, "Basalt", Column(), basalt, {c.x, height * 0.5f, c.z}, {2.2f, height, 2.2f});
    }
}

void Crag(GameObject& at, float variant) {
    const float height = 10.0f + 10.0f * variant;
    // The cone has eight equal sides and looks the same again after 45 degrees, so a turn of up to
    // 20 always shows a different face.
    Shape(at, "Crag", SceneryCone(), Paint(kCinder, "crag", 0x5A1F1A), {5.0f, height * 0.5f, 0.0f}, {8.0f, height, 8.0f}, {0.0f, 20.0f * variant, 0.0f});
}

// A vent with puffs of smoke that rise and swell, each a little behind the other.
void SmokeVent(GameObject& at, float variant) {
    Shape(at, "Vent", SceneryCone(), Paint(kCinder, "rock", 0x2B2624), {3.0f, 2.5f, 0.0f}, {6.0f, 5.0f, 6.0f});
    Shape(at, "VentGlow", Round(), Paint(kCinder, "ember", 0xFF8C2A, false), {3.0f, 4.8f, 0.0f}, glm::vec3(1.4f));
    const auto smoke = SmokeMaterial();
    for (int i = 0; i < 3; ++i) {
        // All three puffs start from one place above the tip of the vent; only their phase sets
        // them apart.
        auto& puff = Shape(at, "Smoke", Round(), smoke, {3.0f, 5.5f, 0.0f}, glm::vec3(1.5f));
        auto& drift = puff.AddComponent<Drift>();
        drift.travel = {1.5f, 10.0f, 0.0f};
        drift.period = 4.5f;
        // A third of the 4.5 second period each, so a puff follows the last by 1.5 seconds. The
        // sum may pass 1, which is fine because Drift keeps only the fraction. The variant shifts
        // the whole vent against others.
        drift.phase = static_cast<float>(i) / 3.0f + variant;
        drift.growTo = 3.0f;
    }
}

// --- wrenmoor --------------------------------------------------------------------------

const Look& kWren = kLooks[3];

void DryStoneWall(GameObject& at, float variant) {
    const auto stone = Paint(kWren, "wall", 0x9A968C);
    Shape(at, "Wall", Box(), stone, {0.6f, 0.7f, -1.0f}, {1.2f, 1.4f, 6.0f});
    Shape(at, "WallTop", Box(), Paint(kWren, "stone", kWren.stone), {0.6f, 1.5f, -1.0f}, {1.3f, 0.2f, 6.2f});
    // A shorter, slightly turned piece after a gap: the main wall ends at z = 2 and this one
    // starts near 2.4, and it ends near 4, within the reserved length of 8.
    if (variant > 0.5f) Shape(at, "Wall", Box(), stone, {0.6f, 0.5f, 3.2f}, {1.2f, 1.0f, 1.6f}, {0.0f, 10.0f, 0.0f});
}

void StandingStone(GameObject& at, float variant) {
    const float height = 4.5f + 3.0f * variant;
    // The lean about x runs from 4 degrees one way to 4 the other and is zero at variant 0.5,
    // where the fixed 3 degrees about z still keep the stone from standing straight.
    Shape(at, "StandingStone", Box(), Paint(kWren, "stone", kWren.stone), {1.0f, height * 0.5f, 0.0f}, {1.6f, height, 1.0f},
          {4.0f - 8.0f * variant, 60.0f * variant, 3.0f});
}

// A round tower with its top broken off unevenly.
void RuinedTower(GameObject& at, float variant) {
    const auto stone = Paint(kWren, "tower", 0x8E8A80);
    const float height = 10.0f + 5.0f * variant;
    Shape(at, "Tower", Column(), stone, {4.0f, height * 0.5f, 0.0f}, {6.0f, height, 6.0f});
    // Both broken pieces start exactly at the tower's top, at half their own height above it, and
    // end 3.0 and 1.6 higher, which makes the uneven edge.
    Shape(at, "TowerBroken", Box(), stone, {5.5f, height + 1.5f, 1.0f}, {2.0f, 3.0f, 2.0f}, {0.0f, 20.0f, 0.0f});
    Shape(at, "TowerBroken", Box(), stone, {3.0f, height + 0.8f, -1.5f}, {1.6f, 1.6f, 1.6f});
    Shape(at, "TowerSlit", Box(), Paint(kWren, "slit", 0x2A2A30), {0.95f, height * 0.6f, 0.0f}, {0.2f, 1.6f, 0.5f});
}

// Birches with pale trunks.
void Birches(GameObject& at, float variant) {
    const auto bark = Paint(kWren, "birch", 0xE8E4DA);
    const auto leaves = Paint(kWren, "leaves", 0x7F9A5A);
    // y is a size factor for the tree, not a height; the ground position is in x and z.
    constexpr std::array<glm::vec3, 3> kTrees{{{2.0f, 1.0f, -2.5f}, {4.5f, 1.3f, 0.5f}, {2.5f, 0.8f, 3.0f}}};
    for (const glm::vec3& tree : kTrees) {
        const float tall = tree.y * (0.9f + 0.3f * variant);
        // The trunk ends at 6 * tall, inside the crown, which reaches from 4.5 to 8.5 * tall.
        Shape(at, "Birch", Post(), bark, {tree.x, 3.0f * tall, tree.z}, {0.4f, 6.0f * tall, 0.4f});
        Shape(at, "BirchCrown", Round(), leaves, {tree.x, 6.5f * tall, tree.z}, {2.8f, 4.0f * tall, 2.8f});
    }
}

}  // namespace

// The lambda runs on the first call only, so transparency is set before anybody gets the material.
// All callers hold the same one, so a change made through the pointer shows on every puff.
engine::MaterialPtr SmokeMaterial() {
    static const engine::MaterialPtr smoke = [] {
        auto material = SharedMaterial("cindervale.smoke", Rgb(0x8A807C, 0.55f));
        material->transparent = true;
        return material;
    }();
    return smoke;
}

// Built on the first call and shared from then on, so callers must set size through the object's
// scale and leave the mesh alone.
engine::MeshPtr SceneryCone() {
    static const engine::MeshPtr cone = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Cone";
        constexpr int kSegments = 8;
        const glm::vec3 tip(0.0f, 0.5f, 0.0f), base(0.0f, -0.5f, 0.0f);
        auto rim = [](int s) {
            // s = 8 comes round to the angle of s = 0, which closes the cone without a special
            // case for the last side.
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            return glm::vec3(0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a));
        };
        // Every triangle gets three vertices of its own, 48 in all, because shared ones could
        // carry only one normal and flat shading needs one per face. The index is read before its
        // vertex is added, so the order of the two pushes matters.
        auto add = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& normal) {
            for (const glm::vec3& p : {a, b, c}) {
                mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
                mesh->vertices.push_back({p, normal, {0.5f + p.x, 0.5f - p.y}});
            }
        };
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 a = rim(s), b = rim(s + 1);
            // Front faces wind so that the edge cross product points inwards (the engine's convention).
            add(a, b, tip, -glm::normalize(glm::cross(b - a, tip - a)));
            // b comes before a here, the reverse of the side, because the base is seen from below
            // and its edge product must point up into the cone.
            add(base, b, a, {0.0f, -1.0f, 0.0f});
        }
        // Has to come after the last vertex, or the bounds would miss part of the cone.
        mesh->ComputeBounds();
        return mesh;
    }();
    return cone;
}

// A plan stores a prop as an index into this list, so the same theme must be used to plan and to
// build, and moving an entry changes what existing seeds produce. The reference stays valid for
// the whole run.
const std::vector<PropKind>& PropKinds(Theme theme) {
    using enum Layer;
    using enum Theme;
    // The rows follow the order of Theme. An entry holds name, layer, length along the track and
    // builder; the planner spaces props by that length, times the drawn size, and never measures
    // the shapes, so keep it in line with the builder.
    static const std::array<std::vector<PropKind>, 4> kinds{{
        {{"Fence", Near, 8.0f, Fence<Fernhollow>}, {"LampPost", Near, 2.0f, LampPost<Fernhollow>},
         {"Signal", Near, 2.0f, Signal<Fernhollow>}, {"Bench", Near, 4.0f, Bench<Fernhollow>},
         {"Bush", Near, 4.0f, Bush<Fernhollow>}, {"Rock", Near, 4.0f, Rock<Fernhollow>},
         {"Crates", Near, 4.0f, Crates<Fernhollow>}, {"Sled", Near, 5.0f, Cart<Fernhollow>},
         {"Snowman", Near, 2.5f, Snowman}, {"Cabin", Middle, 9.0f, House<Fernhollow>},
         {"Shed", Middle, 6.0f, Shed<Fernhollow>}, {"PineGrove", Middle, 13.0f, PineGrove},
         {"Pine", Middle, 8.0f, Pine}, {"Cliff", Middle, 11.0f, Cliff<Fernhollow>}},
        {{"Fence", Near, 8.0f, Fence<Saltmarrow>}, {"LampPost", Near, 2.0f, LampPost<Saltmarrow>},
         {"Signal", Near, 2.0f, Signal<Saltmarrow>}, {"Bench", Near, 4.0f, Bench<Saltmarrow>},
         {"Bush", Near, 4.0f, Bush<Saltmarrow>}, {"Rock", Near, 4.0f, Rock<Saltmarrow>},
         {"Crates", Near, 4.0f, Crates<Saltmarrow>}, {"Cart", Near, 5.0f, Cart<Saltmarrow>},
         {"Boat", Near, 6.0f, Boat}, {"BeachHut", Middle, 5.0f, BeachHut},
         {"Lighthouse", Middle, 7.0f, Lighthouse}, {"HarbourCrane", Middle, 6.0f, HarbourCrane},
         {"Grove", Middle, 11.0f, Grove<Saltmarrow>}, {"House", Middle, 9.0f, House<Saltmarrow>}},
        {{"Fence", Near, 8.0f, Fence<Cindervale>}, {"LampPost", Near, 2.0f, LampPost<Cindervale>},
         {"Signal", Near, 2.0f, Signal<Cindervale>}, {"Bench", Near, 4.0f, Bench<Cindervale>},
         {"Rock", Near, 4.0f, Rock<Cindervale>}, {"Crates", Near, 4.0f, Crates<Cindervale>},
         {"MineCart", Near, 5.0f, Cart<Cindervale>}, {"EmberPit", Near, 4.0f, EmberPit},
         {"BasaltColumns", Middle, 8.0f, BasaltColumns}, {"Crag", Middle, 11.0f, Crag},
         {"SmokeVent", Middle, 7.0f, SmokeVent}, {"MineShed", Middle, 6.0f, Shed<Cindervale>},
         {"Foundry", Middle, 9.0f, House<Cindervale>}},
        {{"DryStoneWall", Near, 8.0f, DryStoneWall}, {"LampPost", Near, 2.0f, LampPost<Wrenmoor>},
         {"Signal", Near, 2.0f, Signal<Wrenmoor>}, {"Bench", Near, 4.0f, Bench<Wrenmoor>},
         {"Heather", Near, 4.0f, Bush<Wrenmoor>}, {"Rock", Near, 4.0f, Rock<Wrenmoor>},
         {"Crates", Near, 4.0f, Crates<Wrenmoor>}, {"Cart", Near, 5.0f, Cart<Wrenmoor>},
         {"StandingStone", Near, 2.5f, StandingStone}, {"StoneCottage", Middle, 9.0f, House<Wrenmoor>},
         {"RuinedTower", Middle, 7.0f, RuinedTower}, {"Barn", Middle, 6.0f, Shed<Wrenmoor>},
         {"Tor", Middle, 11.0f, Cliff<Wrenmoor>}, {"Birches", Middle, 8.0f, Birches}},
    }};
    return kinds.at(static_cast<std::size_t>(theme));
}

}  // namespace content
