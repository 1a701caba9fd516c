#include "content/track/Themes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/track/Props.h"
#include "content/track/SceneryPlan.h"
#include "content/track/SetPieces.h"
#include "content/track/StillScenery.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/flow/GameManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::TexturePtr;

// Ground beyond the track reaches past what the portrait view shows at the far clip plane.
constexpr float kSideWidth = 72.0f;

// Three lanes centred on x = 0 reach one and a half spacings to each side: with a spacing of 5 the
// track runs from -7.5 to 7.5.
float HalfWidth(const Stretch& s) { return s.laneSpacing * 1.5f; }

// --- meshes ---------------------------------------------------------------------------

// --- textures -------------------------------------------------------------------------

// A value in [0, 1] that changes from cell to cell, the same every time.
float Noise(int x, int y, unsigned salt) {
    // The casts to unsigned let negative cells and overflowing products wrap instead of being
    // undefined. Another salt gives another pattern for the same cells, so textures don't repeat
    // each other's speckles.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Folds the high bits into the low sixteen and divides by their largest value, so both 0 and 1
    // can come out.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Scales the colour but leaves alpha at 1. An amount above 1 may push a channel past its range;
// Paint clamps that before it stores bytes.
glm::vec4 Shade(unsigned hex, float amount) { return glm::vec4(glm::vec3(Rgb(hex)) * amount, 1.0f); }

// A texture of width x height pixels; `colourAt(u, v)` with v = 0 on the top row, which is
// the far end (+z) of a track plane.
TexturePtr Paint(const std::string& name, int width, int height, const std::function<glm::vec4(float, float)>& colourAt) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    // Four bytes per pixel, row after row from the top; the loops below must keep this order.
    texture->pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at pixel centres, so u and v never reach 0 or 1: at 64 pixels across, the
            // first u is 0.5 / 64, about 0.008. A pattern detail narrower than a pixel can fall
            // between two samples.
            const glm::vec4 c = glm::clamp(colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height)),
                                           0.0f, 1.0f);
            // Rounds instead of cutting off, so 0.5 is stored as 128 and 1 as 255.
            for (int i = 0; i < 4; ++i) texture->pixels.push_back(static_cast<std::uint8_t>(std::lround(c[i] * 255.0f)));
        }
    }
    return texture;
}

// The lines between the lanes sit at a third and two thirds of the track's width.
bool OnLaneLine(float u, float halfWidth = 0.012f) {
    // On a texture 64 pixels wide the default half width catches one pixel column per line, and
    // the 0.015 that Cobbles passes catches two.
    return std::abs(u - 1.0f / 3.0f) < halfWidth || std::abs(u - 2.0f / 3.0f) < halfWidth;
}

// The lane centres lie at one, three and five sixths of the width, so on the track the result goes
// from 0 at a centre to 1/6 at a lane line or the edge.
float LaneCentreDistance(float u) {
    return std::min({std::abs(u - 1.0f / 6.0f), std::abs(u - 0.5f), std::abs(u - 5.0f / 6.0f)});
}

// Pixel cell of (u, v) at `cells` cells across and `rows` along.
glm::ivec2 Cell(float u, float v, float cells, float rows) {
    // Floors before the cast, so that a coordinate below 0 lands in the cell before it rather than
    // in cell 0.
    return {static_cast<int>(std::floor(u * cells)), static_cast<int>(std::floor(v * rows))};
}

// Boards laid across the track, `boards` of them along v, with white lane lines.
glm::vec4 Planks(float u, float v, float boards, unsigned wood) {
    if (OnLaneLine(u)) return Rgb(0xF4F1EA);
    const int board = static_cast<int>(std::floor(v * boards));
    // How far into its board the point lies, from 0 to 1. For v = 0.26 and 10 boards the product
    // is 2.6: board 2, 0.6 of the way through.
    const float along = v * boards - static_cast<float>(board);
    if (along < 0.12f) return Shade(wood, 0.5f);  // the gap between two boards
    // Each board has its own tone, with faint grain running across the track.
    const float tone = 0.88f + 0.14f * Noise(board, 0, 3u);
    // Adds at most 0.04 to a tone between 0.88 and 1.02, so the grain stays weaker than the
    // difference between boards.
    const float grain = 0.04f * Noise(board, static_cast<int>(u * 24.0f), 7u);
    return Shade(wood, tone + grain);
}

glm::vec4 PackedSnow(float u, float v, float sleepers) {
    // 64 by 96 cells match the size the theme tracks are painted at, which gives every pixel its
    // own speckle there. On the 192 rows of a connection texture a speckle is two pixels long.
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const float along = v * sleepers - std::floor(v * sleepers);
    // Sleepers under each lane's rails.
    if (LaneCentreDistance(u) < 0.11f && along < 0.16f) return Shade(0x8A7A6C, 0.95f);
    return Shade(0xDCE6EE, 0.94f + 0.06f * Noise(px.x, px.y, 5u));
}

glm::vec4 Sand(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    // Grain only, between 0.9 and 1 of the colour. There are no lane lines here: Seam draws them
    // over the sand itself.
    return Shade(0xE2C898, 0.9f + 0.1f * Noise(px.x, px.y, 13u));
}

glm::vec4 AshWithEmbers(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const glm::ivec2 coarse = Cell(u, v, 8.0f, 12.0f);
    // Thin cracks run along cell edges where the coarse noise says so.
    const float edge = std::min(u * 8.0f - std::floor(u * 8.0f), v * 12.0f - std::floor(v * 12.0f));
    if (edge < 0.05f && Noise(coarse.x, coarse.y, 17u) > 0.72f) return Rgb(0xE0601C);
    // Fine noise moves the tone between 0.8 and 1.1 of the base colour.
    return Shade(0x3A3533, 0.8f + 0.3f * Noise(px.x, px.y, 19u));
}

glm::vec4 Flagstones(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const glm::ivec2 slab = Cell(u, v, 9.0f, 5.0f);
    const float du = u * 9.0f - std::floor(u * 9.0f), dv = v * 5.0f - std::floor(v * 5.0f);
    // Tests only the low edge of each slab in both directions, because the opposite edge belongs
    // to the next slab's joint.
    const bool mortar = du < 0.07f || dv < 0.05f;
    if (mortar) return Shade(0x5E665A, 0.9f + 0.1f * Noise(px.x, px.y, 23u));
    // The slab's own tone carries a weight of 0.2 and the pixel noise only 0.05, so a slab reads
    // as one stone with a little roughness.
    return Shade(0xA4A89A, 0.85f + 0.2f * Noise(slab.x, slab.y, 29u) + 0.05f * Noise(px.x, px.y, 31u));
}

// Cobbles in three moods: basalt with glowing joints, moor flagstone, heather slate.
glm::vec4 Cobbles(float u, float v, int variant) {
    static constexpr std::array<unsigned, 3> kStone{0x3B3634, 0x8E968A, 0x7C6E86};
    static constexpr std::array<unsigned, 3> kJoint{0xD2561E, 0x4B5248, 0x55505A};
    // Indexes both colour tables without a check, so variant has to be 0, 1 or 2.
    const std::size_t k = static_cast<std::size_t>(variant);
    if (OnLaneLine(u, 0.015f)) return Rgb(0xE8E2D4);
    const float rows = 24.0f;
    const float shift = static_cast<int>(std::floor(v * rows)) % 2 == 0 ? 0.0f : 0.5f;  // bond like a wall
    // The half cell shift on odd rows must go in before the cell is taken, so that colour and
    // joints move together. For u = 0.1 an even row gives 0.8, which is cell 0, and an odd row
    // 1.3, which is cell 1.
    const float cu = u * 8.0f + shift;
    const glm::ivec2 cell(static_cast<int>(std::floor(cu)), static_cast<int>(std::floor(v * rows)));
    const float du = cu - std::floor(cu), dv = v * rows - std::floor(v * rows);
    if (du < 0.1f || dv < 0.12f) return Rgb(kJoint[k]);
    // The variant is part of the salt, so the three pavings differ in their pattern of light and
    // dark stones and not just in colour.
    return Shade(kStone[k], 0.85f + 0.25f * Noise(cell.x, cell.y, 37u + static_cast<unsigned>(variant)));
}

// Ground of theme 0 or 1 near the bridge, for the connection textures.
glm::vec4 ThemeGround(int theme, float u, float v) {
    // Only 0 means snow; any other number gives sand. Twelve sleepers go on one connection
    // texture, against five on a tile of the normal snow track.
    return theme == 0 ? PackedSnow(u, v, 12.0f) : Sand(u, v);
}

// Blends the theme's ground (weight `w`) and the bridge boards with a ragged seam.
glm::vec4 Seam(int theme, float u, float v, float w) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 192.0f);
    // Dividing the pixel cell by 4 gives blocks of 4 by 4 pixels that share one shift between
    // -0.125 and 0.125, which makes the seam look torn rather than noisy.
    const float ragged = 0.25f * (Noise(px.x / 4, px.y / 4, 41u) - 0.5f);
    // Without the shift a weight of 0.35 is all boards, 0.5 is half and half and 0.65 is all
    // ground. With it, the mix can begin at 0.225 and is over by 0.775, so both ends of the
    // texture are pure and meet their neighbours without a step.
    const float t = std::clamp((w + ragged - 0.35f) / 0.3f, 0.0f, 1.0f);
    // Planks draws its lane lines in this same colour, so the lines run through the blend
    // unchanged.
    const glm::vec4 ground = OnLaneLine(u) ? Rgb(0xF4F1EA) : ThemeGround(theme, u, v);
    return glm::mix(Planks(u, v, 24.0f, 0x9C6B43), ground, t);
}

TexturePtr TrackTexture(Theme theme) {
    switch (theme) {
        case Theme::Fernhollow: return Paint("fernhollow.track", 64, 96, [](float u, float v) { return PackedSnow(u, v, 5.0f); });
        case Theme::Saltmarrow: return Paint("saltmarrow.track", 64, 96, [](float u, float v) { return Planks(u, v, 10.0f, 0xC89B6D); });
        case Theme::Cindervale: return Paint("cindervale.track", 64, 96, AshWithEmbers);
        case Theme::Wrenmoor: return Paint("wrenmoor.track", 64, 96, Flagstones);
    }
    // Reached only by a value outside the four themes; the material then stays without a texture.
    return nullptr;
}

TexturePtr DeckTexture() {
    // The board count and the wood colour must stay equal to those in Seam, or the boards would
    // change where a seam texture meets the plain deck.
    static const TexturePtr deck = Paint("bridge.deck", 64, 192, [](float u, float v) { return Planks(u, v, 24.0f, 0x9C6B43); });
    return deck;
}

// --- materials ------------------------------------------------------------------------

// A shared material's texture is painted once, when the material is first made.
template <class Make>
MaterialPtr TextureOn(MaterialPtr material, Make&& make) {
    // The test on mainTexture is what keeps the painting to one time, as make runs only while the
    // material has no texture.
    if (!material->mainTexture) material->mainTexture = make();
    return material;
}

MaterialPtr SeeThrough(const std::string& name, const glm::vec4& colour, bool lit) {
    auto material = SharedMaterial(name, colour, lit);
    // Sets the flag on the shared material, so everything that uses the same name turns
    // transparent too.
    material->transparent = true;
    return material;
}

MaterialPtr TrackMaterial(Theme theme) {
    static const std::array<std::string, 4> kNames{"fernhollow.track", "saltmarrow.track", "cindervale.track", "wrenmoor.track"};
    // The theme's number picks the name, so kNames has to follow the order of the Theme values.
    // The lambda delays the painting until TextureOn finds that it is needed.
    return TextureOn(SharedMaterial(kNames[static_cast<std::size_t>(theme)], Rgb(0xFFFFFF)), [theme] { return TrackTexture(theme); });
}

// --- pieces shared by the themes ------------------------------------------------------

// The running surface in tiles, one texture repeat each, and the ground at both sides.
void Surface(GameObject& root, Theme theme, const Stretch& s, const MaterialPtr& side) {
    using engine::Meshes::Plane;
    // Rounds to whole tiles and then stretches them to fill the length exactly: 250 units with
    // tiles of 60 give 4 tiles of 62.5. At least one is laid, however short the stretch. The tile
    // length must be above 0.
    const int tiles = std::max(1, static_cast<int>(std::lround(s.length / s.tileLength)));
    const float tile = s.length / static_cast<float>(tiles);
    const auto track = TrackMaterial(theme);
    for (int i = 0; i < tiles; ++i) {
        Shape(root, "Track", Plane(), track, {0.0f, 0.0f, tile * (static_cast<float>(i) + 0.5f)}, {2.0f * HalfWidth(s), 1.0f, tile});
    }
    for (float x : {-1.0f, 1.0f}) {
        // Begins right at the track's edge and lies 0.02 lower, so that the ground never competes
        // with the track for the same height.
        Shape(root, "Side", Plane(), side, {x * (HalfWidth(s) + kSideWidth * 0.5f), -0.02f, s.length * 0.5f},
              {kSideWidth, 1.0f, s.length});
    }
}

// Two rails under each lane.
void Rails(GameObject& root, const Stretch& s, const MaterialPtr& rail) {
    // Lane numbers -1, 0 and 1 times the spacing give the lane centres. A rail's y is half its
    // height, which puts its underside on the ground.
    for (int lane = -1; lane <= 1; ++lane) {
        for (float offset : {-0.8f, 0.8f}) {
            Shape(root, "Rail", engine::Meshes::Box(), rail, {s.laneSpacing * static_cast<float>(lane) + offset, 0.08f, s.length * 0.5f},
                  {0.18f, 0.16f, s.length});
        }
    }
}

// Long strips between the lanes (and, with `edges`, at the track's edges).
void Stripes(GameObject& root, const Stretch& s, const MaterialPtr& stripe, float width, float height, bool edges) {
    // The borders between lanes are half a spacing from the middle; the track's edges, added on
    // request, are one and a half.
    std::vector<float> xs{-s.laneSpacing * 0.5f, s.laneSpacing * 0.5f};
    if (edges) xs.insert(xs.end(), {-HalfWidth(s), HalfWidth(s)});
    for (float x : xs) {
        Shape(root, "Stripe", engine::Meshes::Box(), stripe, {x, height * 0.5f, s.length * 0.5f}, {width, height, s.length});
    }
}

// Pieces every `spacing` along the stretch, starting half a spacing in.
template <class Place>
void Every(const Stretch& s, float spacing, Place&& place) {
    // A spacing of 40 on 200 units gives 20, 60, 100, 140 and 180, so equal patches laid end to
    // end keep the rhythm across the join. The spacing must be above 0, or z would never reach the
    // end.
    for (float z = spacing * 0.5f; z < s.length; z += spacing) place(z);
}

// Every prop and set piece of a plan, each in a holder of its own below `root`, in the
// plan's order with the set pieces last; `only`, when given, says which of them to build.
std::vector<GameObject*> PlacePieces(GameObject& root, Theme theme, const Stretch& s, const SceneryPlan& plan,
                                     const std::vector<bool>* only) {
    std::vector<GameObject*> built;
    const auto& kinds = PropKinds(theme);
    for (std::size_t i = 0; i < plan.props.size(); ++i) {
        if (only && !only->at(i)) continue;
        const PropSpot& spot = plan.props[i];
        const PropKind& kind = kinds.at(spot.kind);
        engine::Transform& holder = Joint(root, kind.name, {spot.side * (HalfWidth(s) + spot.offset), 0.0f, spot.z});
        // Faces towards the track: on the left the holder is turned round.
        if (spot.side < 0.0f) holder.SetLocalRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0.0f, 1.0f, 0.0f)));
        holder.SetLocalScale(glm::vec3(spot.size));
        kind.build(holder.gameObject(), spot.variant);
        built.push_back(&holder.gameObject());
    }
    for (std::size_t i = 0; i < plan.setPieces.size(); ++i) {
        if (only && !only->at(plan.props.size() + i)) continue;
        const SetPieceKind& piece = SetPieceKinds(theme).at(plan.setPieces[i].kind);
        GameObject& holder = Joint(root, piece.name, {0.0f, 0.0f, plan.setPieces[i].z}).gameObject();
        piece.build(holder, HalfWidth(s), piece.length);
        built.push_back(&holder);
    }
    return built;
}

// The parts of a moving piece that stand still.
std::vector<GameObject*> StillPartsOf(GameObject& piece) {
    std::vector<GameObject*> parts;
    for (engine::Transform* child : piece.transform().children()) {
        if (IsStill(child->gameObject())) parts.push_back(&child->gameObject());
    }
    return parts;
}

// A stretch's still pieces merged, and which pieces move and so are built each time.
struct DressedSides {
    std::vector<StillPart> still;
    std::vector<bool> moving;  // by piece, in PlacePieces' order
};

// Pieces merged into chunks this long along the track.
constexpr float kStillChunk = 50.0f;

// The props of both sides and the set piece, as the stretch's plan places them. The first
// build of a stretch lays everything out once, off screen, and keeps its still pieces (and
// the still parts of moving ones) merged; every build then places those and builds only the
// moving pieces, whose still parts go again at the end of the frame.
void DressSides(GameObject& root, Theme theme, const Stretch& s) {
    const SceneryPlan plan = PlanScenery(theme, s);
    using Key = std::tuple<int, unsigned, float, float, float>;
    static std::map<Key, DressedSides> dressed;
    const Key key{static_cast<int>(theme), s.seed, s.length, s.laneSpacing, s.propsPer100};
    auto it = dressed.find(key);
    if (it == dressed.end()) {
        GameObject& scratch = root.engine().CreateObject("Scenery being merged");
        scratch.SetActive(false);  // so nothing of it is ever drawn
        PlacePieces(scratch, theme, s, plan, nullptr);
        DressedSides sides;
        std::vector<GameObject*> still;
        for (engine::Transform* piece : scratch.transform().children()) {
            const bool moves = !IsStill(piece->gameObject());
            sides.moving.push_back(moves);
            if (!moves) still.push_back(&piece->gameObject());
            if (moves) std::ranges::copy(StillPartsOf(piece->gameObject()), std::back_inserter(still));
        }
        sides.still = MergeStill(scratch, still, kStillChunk);
        root.engine().Destroy(scratch);
        it = dressed.emplace(key, std::move(sides)).first;
    }
    PlaceStill(root, it->second.still);
    for (GameObject* moving : PlacePieces(root, theme, s, plan, &it->second.moving)) {
        for (GameObject* part : StillPartsOf(*moving)) root.engine().Destroy(*part);
    }
}

// --- the themes' grounds ---------------------------------------------------------------

void DressFernhollow(GameObject& root, const Stretch& s) {
    const auto snow = SharedMaterial("fernhollow.snow", Rgb(0xF4F8FC));
    Surface(root, Theme::Fernhollow, s, snow);
    Rails(root, s, SharedMaterial("fernhollow.rail", Rgb(0x5C6B7A)));
    for (float x : {-1.0f, 1.0f}) {
        Shape(root, "Snowbank", engine::Meshes::Box(), snow, {x * (HalfWidth(s) + 0.6f), 0.3f, s.length * 0.5f}, {1.2f, 0.6f, s.length});
    }
    DressSides(root, Theme::Fernhollow, s);
}

void DressSaltmarrow(GameObject& root, const Stretch& s) {
    using engine::Meshes::Plane;
    const float half = HalfWidth(s);
    Surface(root, Theme::Saltmarrow, s, SharedMaterial("saltmarrow.sand", Rgb(0xE9D3A1)));
    Stripes(root, s, SharedMaterial("saltmarrow.stripe", Rgb(0xFFFFFF)), 0.35f, 0.04f, false);
    for (float x : {-half, half}) {
        Shape(root, "Kerb", engine::Meshes::Box(), SharedMaterial("saltmarrow.kerb", Rgb(0xE07A2E)), {x, 0.15f, s.length * 0.5f},
              {0.6f, 0.3f, s.length});
    }
    // The sea opens on the right, beyond the beach and its huts.
    Shape(root, "Sea", Plane(), SharedMaterial("saltmarrow.sea", Rgb(0x2F7FB5)), {half + 26.0f + 40.0f, 0.03f, s.length * 0.5f},
          {80.0f, 1.0f, s.length});
    DressSides(root, Theme::Saltmarrow, s);
}

void DressCindervale(GameObject& root, const Stretch& s) {
    using engine::Meshes::Plane;
    const float half = HalfWidth(s);
    Surface(root, Theme::Cindervale, s, SharedMaterial("cindervale.ash", Rgb(0x4A403C)));
    Rails(root, s, SharedMaterial("cindervale.rail", Rgb(0x8A3B1E)));
    // Glowing seams between the lanes stay readable against the dark ground.
    Stripes(root, s, SharedMaterial("cindervale.glow", Rgb(0xFF7A1A), false), 0.22f, 0.03f, true);
    // Lava rivers run behind the middle row.
    const auto lava = SharedMaterial("cindervale.lava", Rgb(0xFF5A14), false);
    for (float x : {-1.0f, 1.0f}) {
        Shape(root, "Lava", Plane(), lava, {x * (half + 28.0f), 0.02f, s.length * 0.5f}, {6.0f, 1.0f, s.length});
    }
    DressSides(root, Theme::Cindervale, s);
}

void DressWrenmoor(GameObject& root, const Stretch& s) {
    using engine::Meshes::Box;
    const float half = HalfWidth(s);
    Surface(root, Theme::Wrenmoor, s, SharedMaterial("wrenmoor.heather", Rgb(0x7E5A8C)));
    Stripes(root, s, SharedMaterial("wrenmoor.kerb", Rgb(0xC9C4B8)), 0.4f, 0.1f, true);
    const auto mist = SeeThrough("wrenmoor.mist", Rgb(0xFFFFFF, 0.22f), false);
    Every(s, 80.0f, [&](float z) {
        for (float x : {-1.0f, 1.0f}) Shape(root, "Mist", Box(), mist, {x * (half + 24.0f), 0.8f, z}, {24.0f, 1.5f, 40.0f});
    });
    DressSides(root, Theme::Wrenmoor, s);
}

// --- bridge ---------------------------------------------------------------------------

void Railing(GameObject& root, int style, float x, float from, float to) {
    using engine::Meshes::Box;
    static const std::array<MaterialPtr, 3> kLooks{SharedMaterial("bridge.rail.wood", Rgb(0x7A5236)),
                                                   SharedMaterial("bridge.rail.steel", Rgb(0xE8ECEF)),
                                                   SharedMaterial("bridge.rail.stone", Rgb(0xA39E94))};
    // The style has to be 0, 1 or 2, for wood, steel or stone; it is used as an index without a
    // check.
    const auto& look = kLooks[static_cast<std::size_t>(style)];
    const bool stone = style == 2;
    for (float z = from + 3.0f; z < to; z += stone ? 4.0f : 6.0f) {
        Shape(root, "Post", Box(), look, {x, 0.7f, z}, stone ? glm::vec3(0.7f, 1.4f, 1.6f) : glm::vec3(0.3f, 1.4f, 0.3f));
    }
    // Spans heights 1.35 to 1.55, so it takes in the tops of the posts, which end at 1.4.
    Shape(root, "Handrail", Box(), look, {x, 1.45f, (from + to) * 0.5f}, {stone ? 0.8f : 0.25f, 0.2f, to - from});
}

void Frames(GameObject& root, int style, float half, float from, float to) {
    using engine::Meshes::Box;
    using engine::Meshes::Cylinder;
    using engine::Meshes::Sphere;
    // Style 0 matches neither branch and leaves the bridge open above.
    if (style == 1) {  // steel arches over the deck
        const auto steel = SharedMaterial("bridge.arch", Rgb(0x4F6D8A));
        for (float z = from + 15.0f; z < to; z += 30.0f) {
            for (float x : {-half - 1.2f, half + 1.2f}) Shape(root, "Pillar", Box(), steel, {x, 6.0f, z}, {0.8f, 12.0f, 0.8f});
            // The pillars' outer faces are at half + 1.6 on both sides, so a beam of 2 * half +
            // 3.2 ends flush with them. Moving the pillars means changing this width too.
            Shape(root, "Beam", Box(), steel, {0.0f, 12.0f, z}, {2.0f * half + 3.2f, 0.8f, 0.8f});
        }
    } else if (style == 2) {  // lamps with banners
        const auto pole = SharedMaterial("saltmarrow.pole", Rgb(0x3C3C46));
        const auto lamp = SharedMaterial("saltmarrow.lamp", Rgb(0xFFE39A), false);
        const std::array<MaterialPtr, 2> banners{SharedMaterial("bridge.banner.red", Rgb(0xD64045)),
                                                 SharedMaterial("bridge.banner.blue", Rgb(0x3A6EA5))};
        int n = 0;
        for (float z = from + 10.0f; z < to; z += 20.0f, ++n) {
            for (float x : {-half - 1.0f, half + 1.0f}) {
                Shape(root, "LampPost", Cylinder(8), pole, {x, 3.5f, z}, {0.25f, 7.0f, 0.25f});
                Shape(root, "Lamp", Sphere(6, 8), lamp, {x, 7.2f, z}, glm::vec3(0.8f));
                // The count n moves on once per pair of posts, so both sides show the same colour
                // and the next pair the other one.
                Shape(root, "Banner", Box(), banners[static_cast<std::size_t>(n % 2)], {x, 5.0f, z + 0.8f}, {0.1f, 2.5f, 1.5f});
            }
        }
    }
}

}  // namespace

glm::vec4 SkyColor(Theme theme) {
    switch (theme) {
        case Theme::Fernhollow: return Rgb(0xCFE3F2);  // pale winter blue
        case Theme::Saltmarrow: return Rgb(0xF6D3A6);  // warm autumn haze over the sea
        case Theme::Cindervale: return Rgb(0x7A4038);  // smoky red dusk
        case Theme::Wrenmoor: return Rgb(0xB9B3C9);    // lavender mist
    }
    // A fallback for a value outside the enum; callers such as ThemeSky clamp the number before
    // they cast it.
    return Rgb(0xFFFFFF);
}

ThemeLight LightOf(Theme theme) {
    const auto dim = [](unsigned hex, float amount) { return glm::vec4(glm::vec3(Rgb(hex)) * amount, 1.0f); };
    switch (theme) {
        case Theme::Fernhollow: return {dim(0xFFF2DC, 0.75f), dim(0xB4C8DE, 0.55f), {-0.35f, -1.0f, 0.45f}};  // pale winter sun
        case Theme::Saltmarrow: return {dim(0xFFD49A, 0.8f), dim(0xD6B48E, 0.5f), {-0.6f, -0.8f, 0.35f}};    // low golden sun
        case Theme::Cindervale: return {dim(0xFF9C70, 0.72f), dim(0x9A5A50, 0.55f), {0.4f, -0.9f, 0.4f}};    // glow through smoke
        case Theme::Wrenmoor: return {dim(0xF2EAFF, 0.68f), dim(0xB2AACB, 0.58f), {-0.2f, -1.0f, 0.6f}};      // soft light in mist
    }
    return {Rgb(0xFFFFFF), Rgb(0x808080), {0.0f, -1.0f, 0.0f}};
}

void BuildScenery(GameObject& root, Theme theme, const Stretch& stretch) {
    switch (theme) {
        case Theme::Fernhollow: DressFernhollow(root, stretch); break;
        case Theme::Saltmarrow: DressSaltmarrow(root, stretch); break;
        case Theme::Cindervale: DressCindervale(root, stretch); break;
        case Theme::Wrenmoor: DressWrenmoor(root, stretch); break;
    }
}

GameObject& BuildStoneRow(GameObject& root, const char* name, Theme theme, float z, float laneSpacing) {
    using engine::Meshes::Box;
    using engine::Meshes::Sphere;
    // Every theme but Cindervale gets the moor stones.
    const bool volcanic = theme == Theme::Cindervale;
    const auto stone = volcanic ? SharedMaterial("cindervale.rock", Rgb(0x2B2624)) : SharedMaterial("wrenmoor.stone", Rgb(0x8D8A84));
    const auto slab = volcanic ? SharedMaterial("cindervale.slab", Rgb(0x5A4A44)) : SharedMaterial("wrenmoor.slab", Rgb(0xB4AFA3));
    // The row hangs from a joint of its own at z, so its pieces are placed around 0 and the whole
    // row can be switched on or moved as one.
    GameObject& row = Joint(root, name, {0.0f, 0.0f, z}).gameObject();
    const float half = laneSpacing * 1.5f;
    // Flat paving across the lanes marks the threshold without standing in the way.
    Shape(row, "Paving", Box(), slab, {0.0f, 0.03f, 0.0f}, {2.0f * half, 0.06f, 3.0f});
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            // From the track outwards the stones are 6, 4.5 and 3 high and stand 2, 4.6 and 7.2
            // units beyond the edge. Each is turned 12 further than the one before, mirrored
            // between the two sides.
            const float height = 6.0f - 1.5f * static_cast<float>(i);
            const glm::vec3 at(side * (half + 2.0f + 2.6f * static_cast<float>(i)), height * 0.5f, 0.0f);
            Shape(row, "Stone", Box(), stone, at, {1.8f, height, 1.4f}, {0.0f, 12.0f * side * static_cast<float>(i), 0.0f});
        }
        if (volcanic) Shape(row, "Ember", Sphere(6, 8), SharedMaterial("cindervale.ember", Rgb(0xFF8C2A), false), {side * (half + 2.0f), 6.2f, 0.0f}, glm::vec3(0.9f));
    }
    // Handed back switched off; it stays hidden until the caller's side activates it.
    row.SetActive(false);
    return row;
}

void BuildMud(GameObject& root, Theme theme, float x, float z, float length) {
    static constexpr std::array<unsigned, 4> kMud{0x8C8378, 0x9C7A50, 0x3B2A22, 0x4E3B2C};
    // The theme's number is part of the name because materials are shared by name: one common name
    // could not hold four colours.
    const auto mud = SharedMaterial("mud." + std::to_string(static_cast<int>(theme)), Rgb(kMud[static_cast<std::size_t>(theme)]));
    // Here z is where the mud begins, not its middle, so the box is moved on by half its length.
    // The same holds for the water.
    Shape(root, "Mud", engine::Meshes::Box(), mud, {x, 0.04f, z + length * 0.5f}, {4.6f, 0.08f, length});
}

void BuildWater(GameObject& root, Theme theme, float x, float z, float length) {
    static constexpr std::array<unsigned, 4> kWater{0x9FD3EA, 0x3A8FC4, 0x3AA6A0, 0x3E5F72};
    const auto water = SeeThrough("water." + std::to_string(static_cast<int>(theme)), Rgb(kWater[static_cast<std::size_t>(theme)], 0.8f), true);
    Shape(root, "Water", engine::Meshes::Box(), water, {x, 0.05f, z + length * 0.5f}, {5.0f, 0.1f, length});
}

BridgeEnds BuildBridge(GameObject& root, int variant, const Stretch& s) {
    using engine::Meshes::Box;
    using engine::Meshes::Plane;
    const float half = HalfWidth(s);
    constexpr float kBank = 40.0f;  // firm ground at both ends, where the deck pieces change their look
    // What is left between the banks. The stretch must be longer than 80 units for this to be
    // above 0; a length of 200 leaves 120, which gives three deck tiles of 40.
    const float span = s.length - 2.0f * kBank;
    auto endPiece = [&](const char* name, float z) -> GameObject& {
        // A new material for every end piece instead of a shared one, so that a texture can be
        // changed on one bridge end without changing the deck or the other bridges.
        auto own = std::make_shared<engine::Material>();
        own->name = name;
        own->mainTexture = DeckTexture();
        return Shape(root, name, Plane(), own, {0.0f, 0.0f, z}, {2.0f * half, 1.0f, kBank});
    };
    GameObject& first = endPiece("ConnectionStart", kBank * 0.5f);
    const int tiles = std::max(1, static_cast<int>(std::lround(span / kBank)));
    const float tile = span / static_cast<float>(tiles);
    const auto deck = TextureOn(SharedMaterial("bridge.deck", Rgb(0xFFFFFF)), DeckTexture);
    for (int i = 0; i < tiles; ++i) {
        Shape(root, "Deck", Plane(), deck, {0.0f, 0.0f, kBank + tile * (static_cast<float>(i) + 0.5f)}, {2.0f * half, 1.0f, tile});
    }
    GameObject& last = endPiece("ConnectionEnd", s.length - kBank * 0.5f);

    const auto bank = SharedMaterial("bridge.bank", Rgb(0x7F8F6A));
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {kBank * 0.5f, s.length - kBank * 0.5f}) {
            Shape(root, "Bank", Plane(), bank, {x * (half + kSideWidth * 0.5f), -0.02f, z}, {kSideWidth, 1.0f, kBank});
        }
    }
    // Lies 3 units below the deck and only between the banks, and reaches as far out to the sides
    // as they do.
    Shape(root, "River", Plane(), SharedMaterial("bridge.river", Rgb(0x3B7FA8)), {0.0f, -3.0f, s.length * 0.5f},
          {2.0f * (half + kSideWidth), 1.0f, span});
    const auto girder = SharedMaterial("bridge.girder", Rgb(0x4A4A52));
    for (float x : {-half - 0.4f, half + 0.4f}) {
        // The girder's upper face is level with the deck at 0, and the railing stands on its
        // centre line.
        Shape(root, "Girder", Box(), girder, {x, -0.8f, s.length * 0.5f}, {0.8f, 1.6f, span});
        // The remainder picks the railing and, below, the variant divided by 3 picks the frames,
        // which makes nine different bridges before they repeat. Variant 5 has stone railings with
        // arches. The variant must not be negative.
        Railing(root, variant % 3, x, kBank, s.length - kBank);
    }
    Frames(root, variant / 3 % 3, half, kBank, s.length - kBank);
    Stripes(root, s, SharedMaterial("bridge.stripe", Rgb(0xF4F1EA)), 0.3f, 0.03f, false);
    // Refers to the two pieces with materials of their own, so the caller can change their look
    // later.
    return {first, last};
}

std::vector<TexturePtr> ConnectionStartTextures() {
    // Near end (bottom rows) in the theme just left, far end on the bridge boards.
    static const std::vector<TexturePtr> textures{
        Paint("connection.start.fernhollow", 64, 192, [](float u, float v) { return Seam(0, u, v, v); }),
        Paint("connection.start.saltmarrow", 64, 192, [](float u, float v) { return Seam(1, u, v, v); })};
    // Index 0 is for snow and index 1 for sand, the same numbers Seam takes. The caller gets a
    // copy of the list, but the textures in it are shared.
    return textures;
}

std::vector<TexturePtr> ConnectionEndTextures() {
    // Near end on the bridge boards, far end in the theme that comes next.
    static const std::vector<TexturePtr> textures{
        Paint("connection.end.fernhollow", 64, 192, [](float u, float v) { return Seam(0, u, v, 1.0f - v); }),
        Paint("connection.end.saltmarrow", 64, 192, [](float u, float v) { return Seam(1, u, v, 1.0f - v); })};
    return textures;
}

std::vector<TexturePtr> PavingTextures() {
    static const std::vector<TexturePtr> textures{
        Paint("connection.paving.basalt", 64, 192, [](float u, float v) { return Cobbles(u, v, 0); }),
        Paint("connection.paving.flagstone", 64, 192, [](float u, float v) { return Cobbles(u, v, 1); }),
        Paint("connection.paving.slate", 64, 192, [](float u, float v) { return Cobbles(u, v, 2); })};
    return textures;
}

void WeatherEmitter::Update() {
    // Looked up again on each update until a camera exists. Returning early also leaves owed_
    // alone, so no bursts pile up while there is nothing to follow.
    if (!target) {
        if (auto camera = engine::Camera::main()) target = camera->transform();
    }
    if (!target || !particles) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 centre = target->position();
    // Needs an earlier position, so the first followed frame leaves the speed as it was. A pause
    // with dt = 0 keeps the last speed and avoids a division by zero, and a move backwards counts
    // as standing still.
    if (dt > 0.0f && followedBefore_) speed_ = std::max(0.0f, (centre.z - lastZ_) / dt);
    lastZ_ = centre.z;
    followedBefore_ = true;
    // Carries fractions of a burst over to later frames: 60 per second at a dt of 0.02 adds 1.2,
    // so one burst fires and 0.2 remains. A long frame makes up for its missed bursts in the loop.
    owed_ += dt * burstsPerSecond;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (owed_ >= 1.0f) {
        owed_ -= 1.0f;
        const glm::vec3 spot = boxMin + (boxMax - boxMin) * glm::vec3(unit(random_), unit(random_), unit(random_));
        // A flake the camera runs into would fill the screen: each burst dies before the
        // camera comes within clearance of it.
        const float lifetime = speed_ > 0.0f ? (spot.z - clearance) / speed_ : maxLifetime;
        particles->minLifetime = particles->maxLifetime = std::clamp(lifetime, 0.05f, maxLifetime);
        // The move has to come before Play so that the burst starts at the new spot. The offset is
        // added along the world axes, so turning the camera does not turn the box.
        transform().SetPosition(centre + spot);
        particles->Play();
    }
}

namespace {

struct Weather {
    const char* name;
    glm::vec4 colour;
    glm::vec4 fadeTo;
    float size;
    glm::vec3 drift;  // world units per second
    float burstsPerSecond;
};

GameObject& BuildWeatherObject(engine::Engine& engine, const Weather& weather) {
    GameObject& holder = engine.CreateObject(weather.name);
    auto& particles = holder.AddComponent<engine::ParticleSystem>();
    particles.material = SeeThrough(std::string("weather.") + weather.name, Rgb(0xFFFFFF), false);
    // Two particles per burst keep the spots many and small: the snow's 60 bursts a second make
    // 120 flakes.
    particles.burstCount = 2;
    particles.startColor = weather.colour;
    particles.endColor = weather.fadeTo;
    particles.startSpeed = 1.0f;
    particles.baseVelocity = weather.drift;
    particles.gravity = {0.0f, -0.5f, 0.0f};
    particles.startSize = weather.size;
    auto& emitter = holder.AddComponent<WeatherEmitter>();
    emitter.particles = particles;
    // Ahead of and above the camera, across the whole view.
    emitter.boxMin = {-24.0f, 2.0f, 20.0f};
    emitter.boxMax = {24.0f, 22.0f, 160.0f};
    emitter.burstsPerSecond = weather.burstsPerSecond;
    // Starts switched off, so the weather waits until its object is activated through the
    // reference that BuildWeather stores in the manager.
    holder.SetActive(false);
    return holder;
}

}  // namespace

void BuildWeather(engine::Engine& engine, GameManager& manager) {
    // Both kinds fade to an alpha of 0, so a particle whose life is cut short dissolves instead of
    // popping out.
    manager.snowParticles = BuildWeatherObject(
        engine, {"SnowParticles", Rgb(0xFFFFFF, 0.95f), Rgb(0xFFFFFF, 0.0f), 0.3f, {0.5f, -5.0f, 0.0f}, 60.0f});
    manager.leafParticles = BuildWeatherObject(
        engine, {"LeafParticles", Rgb(0xE8772E), Rgb(0xB5462A, 0.0f), 0.45f, {2.5f, -3.0f, 0.0f}, 25.0f});
}

}  // namespace content
