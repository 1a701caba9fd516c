#include "content/track/Themes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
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

// Deterministic draws for laying out props, so one template always looks the same.
class Scatter {
public:
    explicit Scatter(unsigned seed) : generator_(seed * 2654435761u + 1u) {}
    float Range(float a, float b) {
        const float unit = static_cast<float>(generator_() - std::minstd_rand::min()) /
                           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
        return a + (b - a) * unit;
    }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

private:
    std::minstd_rand generator_;
};

float HalfWidth(const Stretch& s) { return s.laneSpacing * 1.5f; }

// --- meshes ---------------------------------------------------------------------------

// An eight-sided cone from y = -0.5 (base, radius 0.5) to the tip at y = 0.5, flat shaded:
// pines and volcanic crags.
engine::MeshPtr Cone() {
    static const engine::MeshPtr cone = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "Cone";
        constexpr int kSegments = 8;
        const glm::vec3 tip(0.0f, 0.5f, 0.0f), base(0.0f, -0.5f, 0.0f);
        auto rim = [](int s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            return glm::vec3(0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a));
        };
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
            add(base, b, a, {0.0f, -1.0f, 0.0f});
        }
        mesh->ComputeBounds();
        return mesh;
    }();
    return cone;
}

// --- textures -------------------------------------------------------------------------

// A value in [0, 1] that changes from cell to cell, the same every time.
float Noise(int x, int y, unsigned salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

glm::vec4 Shade(unsigned hex, float amount) { return glm::vec4(glm::vec3(Rgb(hex)) * amount, 1.0f); }

// A texture of width x height pixels; `colourAt(u, v)` with v = 0 on the top row, which is
// the far end (+z) of a track plane.
TexturePtr Paint(const std::string& name, int width, int height, const std::function<glm::vec4(float, float)>& colourAt) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = name;
    texture->width = width;
    texture->height = height;
    texture->pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = glm::clamp(colourAt((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height)),
                                           0.0f, 1.0f);
            for (int i = 0; i < 4; ++i) texture->pixels.push_back(static_cast<std::uint8_t>(std::lround(c[i] * 255.0f)));
        }
    }
    return texture;
}

// The lines between the lanes sit at a third and two thirds of the track's width.
bool OnLaneLine(float u, float halfWidth = 0.012f) {
    return std::abs(u - 1.0f / 3.0f) < halfWidth || std::abs(u - 2.0f / 3.0f) < halfWidth;
}

float LaneCentreDistance(float u) {
    return std::min({std::abs(u - 1.0f / 6.0f), std::abs(u - 0.5f), std::abs(u - 5.0f / 6.0f)});
}

// Pixel cell of (u, v) at `cells` cells across and `rows` along.
glm::ivec2 Cell(float u, float v, float cells, float rows) {
    return {static_cast<int>(std::floor(u * cells)), static_cast<int>(std::floor(v * rows))};
}

// Boards laid across the track, `boards` of them along v, with white lane lines.
glm::vec4 Planks(float u, float v, float boards, unsigned wood) {
    if (OnLaneLine(u)) return Rgb(0xF4F1EA);
    const int board = static_cast<int>(std::floor(v * boards));
    const float along = v * boards - static_cast<float>(board);
    if (along < 0.12f) return Shade(wood, 0.5f);  // the gap between two boards
    // Each board has its own tone, with faint grain running across the track.
    const float tone = 0.88f + 0.14f * Noise(board, 0, 3u);
    const float grain = 0.04f * Noise(board, static_cast<int>(u * 24.0f), 7u);
    return Shade(wood, tone + grain);
}

glm::vec4 PackedSnow(float u, float v, float sleepers) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const float along = v * sleepers - std::floor(v * sleepers);
    // Sleepers under each lane's rails.
    if (LaneCentreDistance(u) < 0.11f && along < 0.16f) return Shade(0x8A7A6C, 0.95f);
    return Shade(0xDCE6EE, 0.94f + 0.06f * Noise(px.x, px.y, 5u));
}

glm::vec4 Sand(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    return Shade(0xE2C898, 0.9f + 0.1f * Noise(px.x, px.y, 13u));
}

glm::vec4 AshWithEmbers(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const glm::ivec2 coarse = Cell(u, v, 8.0f, 12.0f);
    // Thin cracks run along cell edges where the coarse noise says so.
    const float edge = std::min(u * 8.0f - std::floor(u * 8.0f), v * 12.0f - std::floor(v * 12.0f));
    if (edge < 0.05f && Noise(coarse.x, coarse.y, 17u) > 0.72f) return Rgb(0xE0601C);
    return Shade(0x3A3533, 0.8f + 0.3f * Noise(px.x, px.y, 19u));
}

glm::vec4 Flagstones(float u, float v) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 96.0f);
    const glm::ivec2 slab = Cell(u, v, 9.0f, 5.0f);
    const float du = u * 9.0f - std::floor(u * 9.0f), dv = v * 5.0f - std::floor(v * 5.0f);
    const bool mortar = du < 0.07f || dv < 0.05f;
    if (mortar) return Shade(0x5E665A, 0.9f + 0.1f * Noise(px.x, px.y, 23u));
    return Shade(0xA4A89A, 0.85f + 0.2f * Noise(slab.x, slab.y, 29u) + 0.05f * Noise(px.x, px.y, 31u));
}

// Cobbles in three moods: basalt with glowing joints, moor flagstone, heather slate.
glm::vec4 Cobbles(float u, float v, int variant) {
    static constexpr std::array<unsigned, 3> kStone{0x3B3634, 0x8E968A, 0x7C6E86};
    static constexpr std::array<unsigned, 3> kJoint{0xD2561E, 0x4B5248, 0x55505A};
    const std::size_t k = static_cast<std::size_t>(variant);
    if (OnLaneLine(u, 0.015f)) return Rgb(0xE8E2D4);
    const float rows = 24.0f;
    const float shift = static_cast<int>(std::floor(v * rows)) % 2 == 0 ? 0.0f : 0.5f;  // bond like a wall
    const float cu = u * 8.0f + shift;
    const glm::ivec2 cell(static_cast<int>(std::floor(cu)), static_cast<int>(std::floor(v * rows)));
    const float du = cu - std::floor(cu), dv = v * rows - std::floor(v * rows);
    if (du < 0.1f || dv < 0.12f) return Rgb(kJoint[k]);
    return Shade(kStone[k], 0.85f + 0.25f * Noise(cell.x, cell.y, 37u + static_cast<unsigned>(variant)));
}

// Ground of theme 0 or 1 near the bridge, for the connection textures.
glm::vec4 ThemeGround(int theme, float u, float v) {
    return theme == 0 ? PackedSnow(u, v, 12.0f) : Sand(u, v);
}

// Blends the theme's ground (weight `w`) and the bridge boards with a ragged seam.
glm::vec4 Seam(int theme, float u, float v, float w) {
    const glm::ivec2 px = Cell(u, v, 64.0f, 192.0f);
    const float ragged = 0.25f * (Noise(px.x / 4, px.y / 4, 41u) - 0.5f);
    const float t = std::clamp((w + ragged - 0.35f) / 0.3f, 0.0f, 1.0f);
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
    return nullptr;
}

TexturePtr DeckTexture() {
    static const TexturePtr deck = Paint("bridge.deck", 64, 192, [](float u, float v) { return Planks(u, v, 24.0f, 0x9C6B43); });
    return deck;
}

// --- materials ------------------------------------------------------------------------

// A shared material's texture is painted once, when the material is first made.
template <class Make>
MaterialPtr TextureOn(MaterialPtr material, Make&& make) {
    if (!material->mainTexture) material->mainTexture = make();
    return material;
}

MaterialPtr SeeThrough(const std::string& name, const glm::vec4& colour, bool lit) {
    auto material = SharedMaterial(name, colour, lit);
    material->transparent = true;
    return material;
}

MaterialPtr TrackMaterial(Theme theme) {
    static const std::array<std::string, 4> kNames{"fernhollow.track", "saltmarrow.track", "cindervale.track", "wrenmoor.track"};
    return TextureOn(SharedMaterial(kNames[static_cast<std::size_t>(theme)], Rgb(0xFFFFFF)), [theme] { return TrackTexture(theme); });
}

// --- pieces shared by the themes ------------------------------------------------------

// The running surface in tiles, one texture repeat each, and the ground at both sides.
void Surface(GameObject& root, Theme theme, const Stretch& s, const MaterialPtr& side) {
    using engine::Meshes::Plane;
    const int tiles = std::max(1, static_cast<int>(std::lround(s.length / s.tileLength)));
    const float tile = s.length / static_cast<float>(tiles);
    const auto track = TrackMaterial(theme);
    for (int i = 0; i < tiles; ++i) {
        Shape(root, "Track", Plane(), track, {0.0f, 0.0f, tile * (static_cast<float>(i) + 0.5f)}, {2.0f * HalfWidth(s), 1.0f, tile});
    }
    for (float x : {-1.0f, 1.0f}) {
        Shape(root, "Side", Plane(), side, {x * (HalfWidth(s) + kSideWidth * 0.5f), -0.02f, s.length * 0.5f},
              {kSideWidth, 1.0f, s.length});
    }
}

// Two rails under each lane.
void Rails(GameObject& root, const Stretch& s, const MaterialPtr& rail) {
    for (int lane = -1; lane <= 1; ++lane) {
        for (float offset : {-0.8f, 0.8f}) {
            Shape(root, "Rail", engine::Meshes::Box(), rail, {s.laneSpacing * static_cast<float>(lane) + offset, 0.08f, s.length * 0.5f},
                  {0.18f, 0.16f, s.length});
        }
    }
}

// Long strips between the lanes (and, with `edges`, at the track's edges).
void Stripes(GameObject& root, const Stretch& s, const MaterialPtr& stripe, float width, float height, bool edges) {
    std::vector<float> xs{-s.laneSpacing * 0.5f, s.laneSpacing * 0.5f};
    if (edges) xs.insert(xs.end(), {-HalfWidth(s), HalfWidth(s)});
    for (float x : xs) {
        Shape(root, "Stripe", engine::Meshes::Box(), stripe, {x, height * 0.5f, s.length * 0.5f}, {width, height, s.length});
    }
}

// Calls place(side, z) for the props of each side, spread along the stretch.
template <class Place>
void AlongSides(const Stretch& s, Scatter& scatter, Place&& place) {
    const int count = static_cast<int>(std::lround(s.length / 100.0f * s.propsPer100));
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < count; ++i) {
            place(side, (static_cast<float>(i) + scatter.Range(0.15f, 0.85f)) * s.length / static_cast<float>(count));
        }
    }
}

// Pieces every `spacing` along the stretch, starting half a spacing in.
template <class Place>
void Every(const Stretch& s, float spacing, Place&& place) {
    for (float z = spacing * 0.5f; z < s.length; z += spacing) place(z);
}

// --- fernhollow: snowy forest ---------------------------------------------------------

void Pine(GameObject& root, const glm::vec3& at, float size) {
    using engine::Meshes::Cylinder;
    Shape(root, "Trunk", Cylinder(8), SharedMaterial("fernhollow.trunk", Rgb(0x6D4C3D)), at + glm::vec3(0, 1.0f * size, 0),
          glm::vec3(0.6f, 2.0f, 0.6f) * size);
    // Three shrinking tiers read as a pine from far away; the top one carries snow.
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        Shape(root, "Pine", Cone(), SharedMaterial("fernhollow.pine", Rgb(0x2D6A4F)),
              at + glm::vec3(0, size * (3.2f + 2.0f * t), 0), glm::vec3(5.0f - 1.3f * t, 3.6f, 5.0f - 1.3f * t) * size);
    }
    Shape(root, "SnowCap", Cone(), SharedMaterial("fernhollow.snow", Rgb(0xF4F8FC)), at + glm::vec3(0, size * 8.0f, 0),
          glm::vec3(1.4f, 1.2f, 1.4f) * size);
}

void DressFernhollow(GameObject& root, const Stretch& s) {
    using engine::Meshes::Box;
    using engine::Meshes::Sphere;
    const auto snow = SharedMaterial("fernhollow.snow", Rgb(0xF4F8FC));
    Surface(root, Theme::Fernhollow, s, snow);
    Rails(root, s, SharedMaterial("fernhollow.rail", Rgb(0x5C6B7A)));
    for (float x : {-1.0f, 1.0f}) {
        Shape(root, "Snowbank", Box(), snow, {x * (HalfWidth(s) + 2.5f), 0.6f, s.length * 0.5f}, {5.0f, 1.2f, s.length});
    }
    Scatter scatter(s.seed);
    AlongSides(s, scatter, [&](float side, float z) {
        const glm::vec3 at(side * (HalfWidth(s) + scatter.Range(7.0f, 40.0f)), 0.0f, z);
        if (scatter.Chance(0.75f)) {
            Pine(root, at, scatter.Range(0.8f, 1.3f));
        } else {
            Shape(root, "Rock", Sphere(6, 8), SharedMaterial("fernhollow.rock", Rgb(0xA9B8C6)), at + glm::vec3(0, 0.6f, 0),
                  {scatter.Range(2.5f, 4.0f), 1.8f, scatter.Range(2.0f, 3.0f)});
        }
    });
}

// --- saltmarrow: autumn coast ---------------------------------------------------------

void AutumnTree(GameObject& root, const glm::vec3& at, float size, bool red) {
    using engine::Meshes::Cylinder;
    using engine::Meshes::Sphere;
    Shape(root, "Trunk", Cylinder(8), SharedMaterial("saltmarrow.trunk", Rgb(0x5E4030)), at + glm::vec3(0, 2.0f * size, 0),
          glm::vec3(0.6f, 4.0f, 0.6f) * size);
    const auto leaves = red ? SharedMaterial("saltmarrow.leaves.red", Rgb(0xC8452B)) : SharedMaterial("saltmarrow.leaves", Rgb(0xE8772E));
    Shape(root, "Crown", Sphere(6, 8), leaves, at + glm::vec3(0, 5.0f * size, 0), glm::vec3(4.5f, 3.6f, 4.5f) * size);
    Shape(root, "Crown", Sphere(6, 8), leaves, at + glm::vec3(0.9f, 6.6f, 0.4f) * size, glm::vec3(3.0f, 2.6f, 3.0f) * size);
}

void DressSaltmarrow(GameObject& root, const Stretch& s) {
    using engine::Meshes::Cylinder;
    using engine::Meshes::Plane;
    using engine::Meshes::Sphere;
    const float half = HalfWidth(s);
    Surface(root, Theme::Saltmarrow, s, SharedMaterial("saltmarrow.sand", Rgb(0xE9D3A1)));
    Stripes(root, s, SharedMaterial("saltmarrow.stripe", Rgb(0xFFFFFF)), 0.35f, 0.04f, false);
    for (float x : {-half, half}) {
        Shape(root, "Kerb", engine::Meshes::Box(), SharedMaterial("saltmarrow.kerb", Rgb(0xE07A2E)), {x, 0.15f, s.length * 0.5f},
              {0.6f, 0.3f, s.length});
    }
    // The sea opens on the right, beyond a strip of beach.
    Shape(root, "Sea", Plane(), SharedMaterial("saltmarrow.sea", Rgb(0x2F7FB5)), {half + 16.0f + 40.0f, 0.03f, s.length * 0.5f},
          {80.0f, 1.0f, s.length});
    const auto pole = SharedMaterial("saltmarrow.pole", Rgb(0x3C3C46));
    const auto lamp = SharedMaterial("saltmarrow.lamp", Rgb(0xFFE39A), false);
    Every(s, 40.0f, [&](float z) {
        for (float x : {-half - 1.5f, half + 1.5f}) {
            Shape(root, "LampPost", Cylinder(8), pole, {x, 3.0f, z}, {0.25f, 6.0f, 0.25f});
            Shape(root, "Lamp", Sphere(6, 8), lamp, {x, 6.3f, z}, glm::vec3(0.9f));
        }
    });
    Scatter scatter(s.seed);
    const auto dune = SharedMaterial("saltmarrow.dune", Rgb(0xDDBF86));
    AlongSides(s, scatter, [&](float side, float z) {
        if (side > 0.0f) {  // the beach keeps to low dunes
            Shape(root, "Dune", Sphere(6, 8), dune, {half + scatter.Range(4.0f, 13.0f), 0.0f, z},
                  {scatter.Range(4.0f, 7.0f), 1.6f, scatter.Range(8.0f, 14.0f)});
            return;
        }
        const glm::vec3 at(-(half + scatter.Range(5.0f, 40.0f)), 0.0f, z);
        if (scatter.Chance(0.55f)) {
            AutumnTree(root, at, scatter.Range(0.8f, 1.2f), scatter.Chance(0.4f));
        } else {
            Shape(root, "Dune", Sphere(6, 8), dune, at, {scatter.Range(10.0f, 16.0f), scatter.Range(3.0f, 5.0f), scatter.Range(14.0f, 22.0f)});
        }
    });
}

// --- cindervale: volcanic valley ------------------------------------------------------

void DressCindervale(GameObject& root, const Stretch& s) {
    using engine::Meshes::Plane;
    using engine::Meshes::Sphere;
    const float half = HalfWidth(s);
    Surface(root, Theme::Cindervale, s, SharedMaterial("cindervale.ash", Rgb(0x4A403C)));
    Rails(root, s, SharedMaterial("cindervale.rail", Rgb(0x8A3B1E)));
    // Glowing seams between the lanes stay readable against the dark ground.
    Stripes(root, s, SharedMaterial("cindervale.glow", Rgb(0xFF7A1A), false), 0.22f, 0.03f, true);
    const auto lava = SharedMaterial("cindervale.lava", Rgb(0xFF5A14), false);
    for (float x : {-1.0f, 1.0f}) {
        Shape(root, "Lava", Plane(), lava, {x * (half + 9.0f), 0.02f, s.length * 0.5f}, {5.0f, 1.0f, s.length});
    }
    Scatter scatter(s.seed);
    const auto charcoal = SharedMaterial("cindervale.rock", Rgb(0x2B2624));
    const auto red = SharedMaterial("cindervale.crag", Rgb(0x5A1F1A));
    const auto ember = SharedMaterial("cindervale.ember", Rgb(0xFF8C2A), false);
    AlongSides(s, scatter, [&](float side, float z) {
        const glm::vec3 at(side * (half + scatter.Range(14.0f, 45.0f)), 0.0f, z);
        if (scatter.Chance(0.6f)) {
            const float height = scatter.Range(8.0f, 20.0f);
            Shape(root, "Crag", Cone(), scatter.Chance(0.5f) ? charcoal : red, at + glm::vec3(0, height * 0.5f, 0),
                  {scatter.Range(6.0f, 10.0f), height, scatter.Range(6.0f, 10.0f)}, {0.0f, scatter.Range(0.0f, 45.0f), 0.0f});
            if (scatter.Chance(0.5f)) Shape(root, "Ember", Sphere(6, 8), ember, at + glm::vec3(side * -3.0f, 0.3f, 0), glm::vec3(1.2f));
        } else {
            Shape(root, "Boulder", Sphere(6, 8), charcoal, at + glm::vec3(0, 1.0f, 0),
                  {scatter.Range(3.0f, 6.0f), scatter.Range(2.0f, 3.5f), scatter.Range(3.0f, 5.0f)});
        }
    });
}

// --- wrenmoor: heather moor -----------------------------------------------------------

void DressWrenmoor(GameObject& root, const Stretch& s) {
    using engine::Meshes::Box;
    using engine::Meshes::Sphere;
    const float half = HalfWidth(s);
    Surface(root, Theme::Wrenmoor, s, SharedMaterial("wrenmoor.heather", Rgb(0x7E5A8C)));
    Stripes(root, s, SharedMaterial("wrenmoor.kerb", Rgb(0xC9C4B8)), 0.4f, 0.1f, true);
    // Low dry-stone walls with gaps follow both edges.
    const auto wall = SharedMaterial("wrenmoor.wall", Rgb(0x9A968C));
    Every(s, 36.0f, [&](float z) {
        for (float x : {-half - 4.0f, half + 4.0f}) Shape(root, "Wall", Box(), wall, {x, 0.7f, z}, {1.2f, 1.4f, 30.0f});
    });
    const auto mist = SeeThrough("wrenmoor.mist", Rgb(0xFFFFFF, 0.22f), false);
    Every(s, 80.0f, [&](float z) {
        for (float x : {-1.0f, 1.0f}) Shape(root, "Mist", Box(), mist, {x * (half + 20.0f), 0.8f, z}, {30.0f, 1.5f, 40.0f});
    });
    Scatter scatter(s.seed);
    const auto stone = SharedMaterial("wrenmoor.stone", Rgb(0x8D8A84));
    const auto heather = SharedMaterial("wrenmoor.bush", Rgb(0x9B6BB0));
    const auto grass = SharedMaterial("wrenmoor.grass", Rgb(0x6F7F6A));
    AlongSides(s, scatter, [&](float side, float z) {
        const glm::vec3 at(side * (half + scatter.Range(7.0f, 30.0f)), 0.0f, z);
        const float pick = scatter.Range(0.0f, 1.0f);
        if (pick < 0.35f) {
            const float height = scatter.Range(5.0f, 8.0f);
            Shape(root, "StandingStone", Box(), stone, at + glm::vec3(0, height * 0.5f, 0), {1.6f, height, 1.0f},
                  {scatter.Range(-6.0f, 6.0f), scatter.Range(0.0f, 90.0f), scatter.Range(-6.0f, 6.0f)});
        } else {
            Shape(root, pick < 0.85f ? "Heather" : "Grass", Sphere(6, 8), pick < 0.85f ? heather : grass, at,
                  {scatter.Range(3.0f, 6.0f), scatter.Range(1.2f, 2.0f), scatter.Range(3.0f, 6.0f)});
        }
    });
}

// --- bridge ---------------------------------------------------------------------------

void Railing(GameObject& root, int style, float x, float from, float to) {
    using engine::Meshes::Box;
    static const std::array<MaterialPtr, 3> kLooks{SharedMaterial("bridge.rail.wood", Rgb(0x7A5236)),
                                                   SharedMaterial("bridge.rail.steel", Rgb(0xE8ECEF)),
                                                   SharedMaterial("bridge.rail.stone", Rgb(0xA39E94))};
    const auto& look = kLooks[static_cast<std::size_t>(style)];
    const bool stone = style == 2;
    for (float z = from + 3.0f; z < to; z += stone ? 4.0f : 6.0f) {
        Shape(root, "Post", Box(), look, {x, 0.7f, z}, stone ? glm::vec3(0.7f, 1.4f, 1.6f) : glm::vec3(0.3f, 1.4f, 0.3f));
    }
    Shape(root, "Handrail", Box(), look, {x, 1.45f, (from + to) * 0.5f}, {stone ? 0.8f : 0.25f, 0.2f, to - from});
}

void Frames(GameObject& root, int style, float half, float from, float to) {
    using engine::Meshes::Box;
    using engine::Meshes::Cylinder;
    using engine::Meshes::Sphere;
    if (style == 1) {  // steel arches over the deck
        const auto steel = SharedMaterial("bridge.arch", Rgb(0x4F6D8A));
        for (float z = from + 15.0f; z < to; z += 30.0f) {
            for (float x : {-half - 1.2f, half + 1.2f}) Shape(root, "Pillar", Box(), steel, {x, 6.0f, z}, {0.8f, 12.0f, 0.8f});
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
    return Rgb(0xFFFFFF);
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
    const bool volcanic = theme == Theme::Cindervale;
    const auto stone = volcanic ? SharedMaterial("cindervale.rock", Rgb(0x2B2624)) : SharedMaterial("wrenmoor.stone", Rgb(0x8D8A84));
    const auto slab = volcanic ? SharedMaterial("cindervale.slab", Rgb(0x5A4A44)) : SharedMaterial("wrenmoor.slab", Rgb(0xB4AFA3));
    GameObject& row = Joint(root, name, {0.0f, 0.0f, z}).gameObject();
    const float half = laneSpacing * 1.5f;
    // Flat paving across the lanes marks the threshold without standing in the way.
    Shape(row, "Paving", Box(), slab, {0.0f, 0.03f, 0.0f}, {2.0f * half, 0.06f, 3.0f});
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float height = 6.0f - 1.5f * static_cast<float>(i);
            const glm::vec3 at(side * (half + 2.0f + 2.6f * static_cast<float>(i)), height * 0.5f, 0.0f);
            Shape(row, "Stone", Box(), stone, at, {1.8f, height, 1.4f}, {0.0f, 12.0f * side * static_cast<float>(i), 0.0f});
        }
        if (volcanic) Shape(row, "Ember", Sphere(6, 8), SharedMaterial("cindervale.ember", Rgb(0xFF8C2A), false), {side * (half + 2.0f), 6.2f, 0.0f}, glm::vec3(0.9f));
    }
    row.SetActive(false);
    return row;
}

void BuildMud(GameObject& root, Theme theme, float x, float z, float length) {
    static constexpr std::array<unsigned, 4> kMud{0x8C8378, 0x9C7A50, 0x3B2A22, 0x4E3B2C};
    const auto mud = SharedMaterial("mud." + std::to_string(static_cast<int>(theme)), Rgb(kMud[static_cast<std::size_t>(theme)]));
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
    const float span = s.length - 2.0f * kBank;
    auto endPiece = [&](const char* name, float z) -> GameObject& {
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
    Shape(root, "River", Plane(), SharedMaterial("bridge.river", Rgb(0x3B7FA8)), {0.0f, -3.0f, s.length * 0.5f},
          {2.0f * (half + kSideWidth), 1.0f, span});
    const auto girder = SharedMaterial("bridge.girder", Rgb(0x4A4A52));
    for (float x : {-half - 0.4f, half + 0.4f}) {
        Shape(root, "Girder", Box(), girder, {x, -0.8f, s.length * 0.5f}, {0.8f, 1.6f, span});
        Railing(root, variant % 3, x, kBank, s.length - kBank);
    }
    Frames(root, variant / 3 % 3, half, kBank, s.length - kBank);
    Stripes(root, s, SharedMaterial("bridge.stripe", Rgb(0xF4F1EA)), 0.3f, 0.03f, false);
    return {first, last};
}

std::vector<TexturePtr> ConnectionStartTextures() {
    // Near end (bottom rows) in the theme just left, far end on the bridge boards.
    static const std::vector<TexturePtr> textures{
        Paint("connection.start.fernhollow", 64, 192, [](float u, float v) { return Seam(0, u, v, v); }),
        Paint("connection.start.saltmarrow", 64, 192, [](float u, float v) { return Seam(1, u, v, v); })};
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
    if (!target) {
        if (auto camera = engine::Camera::main()) target = camera->transform();
    }
    if (!target || !particles) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec3 centre = target->position();
    if (dt > 0.0f && followedBefore_) speed_ = std::max(0.0f, (centre.z - lastZ_) / dt);
    lastZ_ = centre.z;
    followedBefore_ = true;
    owed_ += dt * burstsPerSecond;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (owed_ >= 1.0f) {
        owed_ -= 1.0f;
        const glm::vec3 spot = boxMin + (boxMax - boxMin) * glm::vec3(unit(random_), unit(random_), unit(random_));
        // A flake the camera runs into would fill the screen: each burst dies before the
        // camera comes within clearance of it.
        const float lifetime = speed_ > 0.0f ? (spot.z - clearance) / speed_ : maxLifetime;
        particles->minLifetime = particles->maxLifetime = std::clamp(lifetime, 0.05f, maxLifetime);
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
    holder.SetActive(false);
    return holder;
}

}  // namespace

void BuildWeather(engine::Engine& engine, GameManager& manager) {
    manager.snowParticles = BuildWeatherObject(
        engine, {"SnowParticles", Rgb(0xFFFFFF, 0.95f), Rgb(0xFFFFFF, 0.0f), 0.3f, {0.5f, -5.0f, 0.0f}, 60.0f});
    manager.leafParticles = BuildWeatherObject(
        engine, {"LeafParticles", Rgb(0xE8772E), Rgb(0xB5462A, 0.0f), 0.45f, {2.5f, -3.0f, 0.0f}, 25.0f});
}

}  // namespace content
