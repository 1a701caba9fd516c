/*
 * Builds the landmarks the track runs through and lists them by theme. SetPieceKinds hands out a
 * fixed table whose entries pair a length with a builder, later called with a holder, half the
 * track's width and that same length. The builders work in the holder's space, mostly through
 * BothSides, which measures outwards from the track's edge, and Across, which spans the track from
 * a given underside. Moving parts carry their own Sway or Drift, so the still parts around them
 * can be merged.
 */
#include "content/track/SetPieces.h"

#include <array>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/sounds/Ambience.h"
#include "content/sounds/Synth.h"
#include "content/track/Props.h"
#include "content/track/SceneryMotion.h"
#include "engine/render/Mesh.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Meshes::Box;
using engine::Meshes::Plane;

engine::MeshPtr Round() { return engine::Meshes::Sphere(6, 8); }
engine::MeshPtr Post() { return engine::Meshes::Cylinder(8); }

MaterialPtr Paint(const char* name, unsigned hex, bool lit = true) { return SharedMaterial(std::string("setpiece.") + name, Rgb(hex), lit); }

// The hollow ring of a tunnel, heard from its mouth until the runner is out the far end.
void AddEcho(GameObject& at, float length) {
    // The source sits halfway through, and its reach adds 10 units to half the length: in a
    // 40-unit tunnel it is at z = 20 with a reach of 30.
    engine::AmbientSource& echo = AddAmbience(at, "TunnelEcho", Sounds().tunnelEcho, {0.0f, 4.0f, length * 0.5f}, 0.3f);
    echo.reach = length * 0.5f + 10.0f;
}

// A pair of pieces mirrored about the track: `out` is how far the piece's middle stands
// beyond the track's edge.
void BothSides(GameObject& at, const char* name, const engine::MeshPtr& mesh, const MaterialPtr& material, float half, float out,
               float y, float z, const glm::vec3& scale, float turnDegrees = 0.0f) {
    // The near face lies at `out` less half of scale.x, which has to stay at or above
    // kBesideTrack: a log wall 2 wide at 1.5 begins 0.5 from the edge. The turn changes sign with
    // the side to keep the pair mirrored, and it swings a long piece's corner towards the track.
    for (float side : {-1.0f, 1.0f}) {
        Shape(at, name, mesh, material, {side * (half + out), y, z}, scale, {0.0f, side * turnDegrees, 0.0f});
    }
}

// A beam across the whole track, at or above the clearance.
void Across(GameObject& at, const char* name, const MaterialPtr& material, float half, float bottom, float z, const glm::vec3& size) {
    // size.x is not the beam's width but what it adds to the track's, half on each side: a log rib
    // with 5 reaches 2.5 past either edge, as far as the log wall's outer face.
    Shape(at, name, Box(), material, {0.0f, bottom + size.y * 0.5f, z}, {2.0f * half + size.x, size.y, size.z});
}

// Water, ice, lava or a gorge's floor beside the track over the set piece's length.
void Flats(GameObject& at, const MaterialPtr& material, float half, float length, float width = 40.0f) {
    // The inner edge is 1 unit out whatever the width. At 0.01 the sheet lies over the side
    // ground, which is at -0.02, so the two don't share a depth.
    BothSides(at, "Flat", Plane(), material, half, 1.0f + width * 0.5f, 0.01f, length * 0.5f, {width, 1.0f, length});
}

// Posts and a handrail along both edges of the track.
void Railings(GameObject& at, const MaterialPtr& material, float half, float length, float spacing) {
    // `spacing` must be above zero or the loop never ends. Starting half a step in leaves equal
    // gaps at both ends when the length is a multiple of it: 40 at 5 gives eight posts a side,
    // from 2.5 to 37.5.
    for (float z = spacing * 0.5f; z < length; z += spacing) {
        BothSides(at, "RailPost", Box(), material, half, 0.7f, 0.7f, z, {0.3f, 1.4f, 0.3f});
    }
    BothSides(at, "Handrail", Box(), material, half, 0.7f, 1.45f, length * 0.5f, {0.25f, 0.2f, length});
}

// --- fernhollow ------------------------------------------------------------------------

// Log walls, ribs of logs high over the track and a snowy hill over it all.
void LogTunnel(GameObject& at, float half, float length) {
    const auto wood = Paint("logs", 0x7A4E30);
    const auto snow = SharedMaterial("fernhollow.snow", Rgb(0xF4F8FC));
    BothSides(at, "LogWall", Box(), wood, half, 1.5f, 7.5f, length * 0.5f, {2.0f, 15.0f, length});
    // Ribs stand at 2, 8 and so on to 38 in a 40-unit tunnel. Their tops, at 14 + 1.2, are where
    // the snow roof's underside begins, so the two heights must change together.
    for (float z = 2.0f; z < length; z += 6.0f) Across(at, "LogRib", wood, half, kOverTrackClearance + 1.0f, z, {5.0f, 1.2f, 1.2f});
    Across(at, "Lintel", wood, half, kOverTrackClearance, 0.0f, {6.0f, 2.5f, 1.6f});
    BothSides(at, "Hill", Round(), snow, half, 12.0f, 0.0f, length * 0.5f, {20.0f, 30.0f, length + 12.0f});
    Across(at, "SnowRoof", snow, half, kOverTrackClearance + 2.2f, length * 0.5f, {6.0f, 1.0f, length});
    AddEcho(at, length);
}

// A wooden bridge over a frozen lake.
void LakeBridge(GameObject& at, float half, float length) {
    Flats(at, Paint("ice", 0xBFE3F2), half, length);
    Railings(at, Paint("bridge.wood", 0x8A5A3C), half, length, 4.0f);
    const auto hole = Paint("lake.water", 0x3A7FA8);
    for (float side : {-1.0f, 1.0f}) {
        Shape(at, "IceHole", engine::Meshes::Cylinder(12), hole, {side * (half + 14.0f), 0.02f, length * 0.4f}, {6.0f, 0.02f, 4.0f});
    }
}

// Platforms with roofs on both sides, a footbridge high across and the station's sign.
void Station(GameObject& at, float half, float length) {
    const auto stone = Paint("platform", 0xB8B2A6);
    const auto roof = Paint("station.roof", 0xD64045);
    const auto metal = Paint("station.metal", 0x3C4650);
    BothSides(at, "Platform", Box(), stone, half, 2.6f, 0.5f, length * 0.5f, {4.2f, 1.0f, length});
    BothSides(at, "PlatformEdge", Box(), Paint("platform.edge", 0xFFC83D), half, 0.7f, 1.02f, length * 0.5f, {0.4f, 0.05f, length});
    for (float z = 4.0f; z < length; z += 8.0f) BothSides(at, "RoofPost", Post(), metal, half, 4.2f, 3.5f, z, {0.3f, 5.0f, 0.3f});
    BothSides(at, "PlatformRoof", Box(), roof, half, 2.8f, 6.2f, length * 0.5f, {4.6f, 0.4f, length});
    BothSides(at, "StationHall", Box(), Paint("station.hall", 0xE8DCC4), half, 9.0f, 4.0f, length * 0.5f, {8.0f, 8.0f, length * 0.7f});
    BothSides(at, "StationSign", Box(), Paint("station.sign", 0x2D6A4F), half, 4.9f, 4.5f, length * 0.3f, {0.2f, 1.0f, 4.0f});
    // The footbridge's towers stand on the platforms' far sides; its deck crosses high up.
    BothSides(at, "StairTower", Box(), metal, half, 6.0f, 8.0f, length * 0.75f, {2.4f, 16.0f, 3.0f});
    // Adding 12 to the width brings the deck's ends 6 beyond each edge, to the middle of the stair
    // towers, and its top is level with theirs at 16.
    Across(at, "Footbridge", metal, half, kOverTrackClearance + 2.0f, length * 0.75f, {12.0f, 1.0f, 3.0f});
    for (float side : {-1.0f, 1.0f}) {
        // The joint is the pivot: the cloth's middle is 0.8 along z, half its length, so it swings
        // from one edge. Only this joint's tree moves, which leaves the station's other parts free
        // to be merged.
        GameObject& flag = Joint(at, "Flag", {side * (half + 6.0f), 16.5f, length * 0.75f}).gameObject();
        Shape(flag, "FlagCloth", Box(), Paint("flag", 0xFFC83D), {0.0f, 0.0f, 0.8f}, {0.05f, 0.9f, 1.6f});
        flag.AddComponent<Sway>();
    }
}

// --- saltmarrow ------------------------------------------------------------------------

// Piles in the sea on both sides, with buoys bobbing beside them.
void PierBridge(GameObject& at, float half, float length) {
    Flats(at, SharedMaterial("saltmarrow.sea", Rgb(0x2F7FB5)), half, length, 60.0f);
    const auto wood = Paint("pier.wood", 0x9C6B43);
    Railings(at, wood, half, length, 5.0f);
    for (float z = 2.5f; z < length; z += 5.0f) BothSides(at, "Pile", Post(), wood, half, 1.2f, 0.5f, z, {0.6f, 1.2f, 0.6f});
    for (float side : {-1.0f, 1.0f}) {
        auto& buoy = Shape(at, "Buoy", Round(), Paint("buoy", 0xE8772E), {side * (half + 9.0f), 0.3f, length * 0.5f}, glm::vec3(1.2f));
        auto& rock = buoy.AddComponent<Sway>();
        rock.axis = {0.0f, 0.0f, 1.0f};
        rock.amplitudeDegrees = 12.0f;
        rock.period = 2.4f;
    }
}

// Two turned pillars, 16 high, run 2 units up into a top that begins at 14. The 6 degree turn
// brings a pillar's corner from 1.5 to about 0.8 from the edge, so a longer arch or a sharper turn
// would soon break kBesideTrack.
void RockArch(GameObject& at, float half, float length) {
    const auto rock = Paint("arch.rock", 0x9E7A5E);
    BothSides(at, "ArchPillar", Box(), rock, half, 4.0f, 8.0f, length * 0.5f, {5.0f, 16.0f, length}, 6.0f);
    Across(at, "ArchTop", rock, half, kOverTrackClearance + 1.0f, length * 0.5f, {10.0f, 5.0f, length * 0.8f});
    BothSides(at, "ArchFoot", Round(), rock, half, 6.0f, 0.0f, length * 0.5f, {7.0f, 5.0f, length + 4.0f});
}

// A road high over the track, with a car that keeps crossing it.
void Overpass(GameObject& at, float half, float length) {
    const auto concrete = Paint("overpass", 0xC9C4B8);
    BothSides(at, "Pillar", Box(), concrete, half, 2.0f, 7.0f, length * 0.5f, {2.0f, 14.0f, 3.0f});
    Across(at, "Road", concrete, half, kOverTrackClearance + 1.0f, length * 0.5f, {60.0f, 1.2f, length});
    Across(at, "Parapet", Paint("overpass.stripe", 0xE07A2E), half, kOverTrackClearance + 2.2f, 0.3f, {60.0f, 0.8f, 0.4f});
    // The car starts at the road's left end, 30 beyond the edge, and its travel is the road's
    // whole width, so it goes from end to end. Its middle at 16 less half its height of 1.6 is
    // 15.2, the road's top.
    auto& car = Shape(at, "Car", Box(), Paint("car", 0x2E86AB), {-half - 30.0f, kOverTrackClearance + 3.0f, length * 0.5f}, {3.6f, 1.6f, 2.0f});
    auto& drive = car.AddComponent<Drift>();
    drive.travel = {2.0f * half + 60.0f, 0.0f, 0.0f};
    drive.period = 6.0f;
}

// --- cindervale ------------------------------------------------------------------------

// An iron truss over a lava river, with smoke rising off the lava.
void IronBridge(GameObject& at, float half, float length) {
    Flats(at, SharedMaterial("cindervale.lava", Rgb(0xFF5A14), false), half, length);
    const auto iron = Paint("iron", 0x2F2A2A);
    BothSides(at, "Chord", Box(), iron, half, 0.8f, 4.0f, length * 0.5f, {0.5f, 0.5f, length});
    BothSides(at, "Chord", Box(), iron, half, 0.8f, 0.3f, length * 0.5f, {0.5f, 0.6f, length});
    // The end is included, unlike in the other loops, so that uprights close the truss at both
    // ends: 0 to 40 in steps of 8 makes six.
    for (float z = 0.0f; z <= length; z += 8.0f) {
        BothSides(at, "Upright", Box(), iron, half, 0.8f, 2.0f, z, {0.4f, 4.0f, 0.4f});
        // A brace fills the bay after its upright, so the last upright gets none. At 26 degrees
        // its 8.8 units cover about 7.9 along and 3.9 up, close to one bay.
        if (z + 8.0f <= length) {
            for (float side : {-1.0f, 1.0f}) {
                Shape(at, "Brace", Box(), iron, {side * (half + 0.8f), 2.1f, z + 4.0f}, {0.3f, 0.3f, 8.8f}, {26.0f, 0.0f, 0.0f});
            }
        }
    }
    for (float z = 4.0f; z < length; z += 12.0f) Across(at, "Crossbeam", iron, half, kOverTrackClearance + 0.5f, z, {2.0f, 0.6f, 0.6f});
    BothSides(at, "Tower", Box(), iron, half, 0.8f, 7.5f, 0.0f, {0.6f, 15.0f, 0.6f});
    const auto smoke = SmokeMaterial();
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        auto& puff = Shape(at, "Smoke", Round(), smoke, {side * (half + 10.0f + 3.0f * static_cast<float>(i)), 0.5f, length * 0.25f * static_cast<float>(i)},
                           glm::vec3(2.0f));
        auto& rise = puff.AddComponent<Drift>();
        rise.travel = {0.0f, 12.0f, 0.0f};
        rise.period = 5.0f;
        rise.phase = 0.25f * static_cast<float>(i);
        rise.growTo = 2.5f;
    }
}

// Rock walls held up by timber frames, lanterns glowing on the posts.
void MineTunnel(GameObject& at, float half, float length) {
    const auto rock = Paint("mine.rock", 0x3B3634);
    const auto timber = Paint("mine.timber", 0x6A4A30);
    BothSides(at, "MineWall", Box(), rock, half, 2.0f, 8.0f, length * 0.5f, {3.0f, 16.0f, length});
    BothSides(at, "Mountain", SceneryCone(), rock, half, 14.0f, 14.0f, length * 0.5f, {26.0f, 28.0f, length + 16.0f});
    for (float z = 1.0f; z < length; z += 7.0f) {
        BothSides(at, "Prop", Box(), timber, half, 0.9f, 7.0f, z, {0.6f, 14.0f, 0.6f});
        Across(at, "Cap", timber, half, kOverTrackClearance + 0.5f, z, {2.4f, 0.8f, 0.8f});
        BothSides(at, "Lantern", Round(), Paint("lantern", 0xFFB347, false), half, 0.9f, 4.0f, z + 0.6f, glm::vec3(0.5f));
    }
    AddEcho(at, length);
}

// --- wrenmoor --------------------------------------------------------------------------

// Stone parapets over a deep green gorge, arches showing under them.
void Viaduct(GameObject& at, float half, float length) {
    Flats(at, Paint("gorge", 0x2F4A3A), half, length);
    BothSides(at, "GorgeRiver", Plane(), Paint("gorge.river", 0x5FA3B8), half, 14.0f, 0.02f, length * 0.5f, {3.0f, 1.0f, length});
    const auto stone = Paint("viaduct", 0xA39E94);
    BothSides(at, "Parapet", Box(), stone, half, 1.0f, 0.6f, length * 0.5f, {0.8f, 1.2f, length});
    for (float z = 6.0f; z < length; z += 12.0f) BothSides(at, "Pier", Box(), stone, half, 1.6f, 0.6f, z, {2.0f, 1.3f, 2.4f});
    BothSides(at, "Abutment", Box(), stone, half, 4.0f, 1.5f, 0.0f, {7.0f, 3.0f, 4.0f});
}

// A cutting between rock walls with heather along their tops.
void Cutting(GameObject& at, float half, float length) {
    const auto rock = Paint("cutting", 0x7D7A72);
    const auto heather = SharedMaterial("wrenmoor.prop.bush", Rgb(0x9B6BB0));
    for (float z = 0.0f; z < length; z += 10.0f) {
        // z takes whole multiples of 10, whose remainders by 3 run 0, 1, 2, 0, so the walls are 9,
        // 14, 19 and 9 high in a 40-unit cutting. A step that is a multiple of 3 would make them
        // all alike.
        const float height = 9.0f + 5.0f * static_cast<float>(static_cast<int>(z) % 3);
        // Each block is 10.5 long for a step of 10, so neighbours overlap and the 4 degree turn
        // opens no gap between them.
        BothSides(at, "RockWall", Box(), rock, half, 3.0f, height * 0.5f, z + 5.0f, {4.0f, height, 10.5f}, 4.0f);
        BothSides(at, "Heather", Round(), heather, half, 3.5f, height, z + 5.0f, {5.0f, 2.0f, 9.0f});
    }
}

}  // namespace

const std::vector<SetPieceKind>& SetPieceKinds(Theme theme) {
    // The outer order has to follow Theme's values, and plans store positions in the inner lists.
    // Each length is also what its builder receives, so changing one resizes the piece. Being
    // static, the table is built once and the returned reference stays valid.
    static const std::array<std::vector<SetPieceKind>, 4> kinds{{
        {{"LogTunnel", 40.0f, LogTunnel}, {"LakeBridge", 36.0f, LakeBridge}, {"Station", 44.0f, Station}},
        {{"PierBridge", 40.0f, PierBridge}, {"RockArch", 14.0f, RockArch}, {"Overpass", 12.0f, Overpass}},
        {{"IronBridge", 40.0f, IronBridge}, {"MineTunnel", 36.0f, MineTunnel}},
        {{"Viaduct", 48.0f, Viaduct}, {"Cutting", 40.0f, Cutting}},
    }};
    return kinds.at(static_cast<std::size_t>(theme));
}

}  // namespace content
