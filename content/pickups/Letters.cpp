/*
 * Turns single characters into the two things the word challenge needs: a block mesh on the track
 * and a tile picture for the screen. Both start from the same font rasterizer and read its alpha
 * as coverage, one cutting it into cells and the other blending it over a coloured tile. Meshes
 * and pictures are cached by letter for the life of the program. The daily word list ties them
 * together, and it is built on the first request from the data tables, so those tables must hold
 * their words by then.
 */
#include "content/pickups/Letters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/data/DataTables.h"
#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/screens/Widgets.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Mesh.h"
#include "engine/ui/FontRasterizer.h"
#include "game/behaviours/Motion.h"
#include "game/gameplay/contacts/AlphabetsTouchHurdle.h"
#include "game/track/DestroyPowerUp.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kGlyphHeight = 2.6f;  // world units, taller than the runner's chest
constexpr float kGlyphCentre = 1.5f;  // above the letter's root
// The mesh is scaled to unit height whatever the raster size, so a larger font gives finer blocks
// and more faces, not a bigger letter.
constexpr int kGlyphPixels = 22;      // font size of the raster the blocks are cut from
constexpr float kBlockDepth = 3.0f;   // in raster cells
constexpr int kTileSide = 128;
constexpr float kTileCorner = 26.0f;
constexpr glm::vec4 kGreyTile = Rgb(0x8E97AA);
constexpr glm::vec4 kGreenTile = Rgb(0x34B35A);

// One rasterizer, made on first use and shared by the meshes and the pictures.
engine::FontRasterizer& Fonts() {
    static engine::FontRasterizer fonts;
    return fonts;
}

engine::TexturePtr Glyph(char letter, int size) {
    return Fonts().Render(std::string(1, letter), size, true, engine::TextAnchor::MiddleCenter);
}

// Reads the alpha byte, the fourth of each pixel. Outside the raster it answers 0, so cells on the
// raster's edge get their outer faces and a tile shows plain colour around its glyph.
std::uint8_t Coverage(const engine::Texture& texture, int x, int y) {
    if (x < 0 || y < 0 || x >= texture.width || y >= texture.height) return 0;
    return texture.pixels[static_cast<std::size_t>((y * texture.width + x) * 4 + 3)];
}

// One face of a block cell, counter-clockwise seen along `normal`.
void AddFace(engine::Mesh& mesh, const glm::vec3& centre, int axis, float sign) {
    glm::vec3 normal(0.0f);
    normal[axis] = sign;
    glm::vec3 u(0.0f), v(0.0f);
    u[(axis + 1) % 3] = 0.5f;
    v[(axis + 2) % 3] = 0.5f;
    // The two other axes are taken in cyclic order, so u cross v points along the positive axis.
    // Swapping them turns the winding round for a negative face. For axis 0, u is y and v is z,
    // which gives +x, and swapped gives -x.
    if (sign < 0.0f) std::swap(u, v);
    const glm::vec3 middle = centre + normal * 0.5f;
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 corners[] = {middle - u - v, middle + u - v, middle + u + v, middle - u + v};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], normal, uvs[i]});
    // Two triangles share the first and third corners. Indices are offset by the vertices already
    // in the mesh.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// The glyph's raster cut into blocks, one unit high in all, centred on the origin: only
// faces between a filled cell and an empty one are kept.
engine::MeshPtr BlockGlyph(char letter) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::string("letter.") + letter;
    const engine::TexturePtr raster = Glyph(letter, kGlyphPixels);
    // With no raster, the caller gets an empty mesh rather than null.
    if (!raster) return mesh;
    const auto filled = [&](int x, int y) { return Coverage(*raster, x, y) >= 128; };
    // The bounds start inside out, so the first filled cell sets all four and bottom stays -1 when
    // no cell is filled.
    int top = raster->height, bottom = -1, left = raster->width, right = -1;
    for (int y = 0; y < raster->height; ++y) {
        for (int x = 0; x < raster->width; ++x) {
            if (!filled(x, y)) continue;
            top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
    }
    if (bottom < 0) return mesh;
    // Only the filled rows count, not the raster's margins. With top 3 and bottom 18 there are 16
    // rows, so a cell is 1/16 high and the letter 3/16 deep.
    const float cell = 1.0f / static_cast<float>(bottom - top + 1);
    const glm::vec2 middle{0.5f * static_cast<float>(left + right), 0.5f * static_cast<float>(top + bottom)};
    const glm::vec3 scale{cell, cell, cell * kBlockDepth};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!filled(x, y)) continue;
            // Raster rows run downwards and the world's y upwards, hence the flip. With rows 3 to
            // 18 the middle is 10.5, so row 3 lies at 7.5 and its upper face at 8, which scales to
            // 0.5.
            const glm::vec3 at{static_cast<float>(x) - middle.x, middle.y - static_cast<float>(y), 0.0f};
            const std::size_t first = mesh->vertices.size();
            // Indexed by axis, then negative and positive side. Below in the world is y + 1 in the
            // raster. The glyph is one cell deep, so front and back are both open.
            const bool open[3][2] = {{!filled(x - 1, y), !filled(x + 1, y)}, {!filled(x, y + 1), !filled(x, y - 1)}, {true, true}};
            for (int axis = 0; axis < 3; ++axis) {
                if (open[axis][0]) AddFace(*mesh, at, axis, -1.0f);
                if (open[axis][1]) AddFace(*mesh, at, axis, 1.0f);
            }
            // Scales just the vertices this cell added; starting from 0 would shrink earlier cells
            // again. Normals lie along the axes, so the uneven scale leaves their directions
            // right.
            for (std::size_t i = first; i < mesh->vertices.size(); ++i) mesh->vertices[i].position *= scale;
        }
    }
    mesh->ComputeBounds();
    return mesh;
}

// Sways the model 14 degrees to each side while it rises from 1.5 to 1.8 and sinks back. The keys
// are local positions below the root, so they repeat the resting height. First and last keys
// match, so the loop has no jump.
std::shared_ptr<engine::AnimationClip> Bob() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Bob";
    clip->length = 1.6f;
    clip->loop = true;
    using Property = engine::AnimationTrack::Property;
    clip->tracks.push_back({"Model",
                            Property::LocalPosition,
                            {{0.0f, {0, kGlyphCentre, 0}}, {0.8f, {0, kGlyphCentre + 0.3f, 0}}, {1.6f, {0, kGlyphCentre, 0}}}});
    clip->tracks.push_back({"Model", Property::LocalEulerDegrees, {{0.0f, {0, -14, 0}}, {0.8f, {0, 14, 0}}, {1.6f, {0, -14, 0}}}});
    return clip;
}

// Puts the trigger on the root and all that is seen below "Model". The clip moves only "Model", so
// the touch zone keeps still while the letter bobs.
void BuildLetter(GameObject& root, char letter) {
    root.SetTag("alphabet");
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.SetCenter({0.0f, kGlyphCentre, 0.0f});
    // Centred at 1.5 and 3 high, it reaches from the root's level up to 3.
    trigger.SetSize({2.6f, 3.0f, 1.6f});
    trigger.SetTrigger(true);
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<AlphabetsTouchHurdle>();
    Joint(root, "DestroyPowerUp", glm::vec3(0.0f)).gameObject().AddComponent<DestroyPowerUp>();

    GameObject& model = Joint(root, "Model", {0.0f, kGlyphCentre, 0.0f}).gameObject();
    const auto face = SharedMaterial("letter.face", Rgb(0xB14CFF));
    const auto rim = SharedMaterial("letter.rim", Rgb(0xFFD23F), false);
    // The mesh is one unit high, so the scale is the letter's height in world units.
    Shape(model, "Glyph", BlockLetter(letter), face, glm::vec3(0.0f), glm::vec3(kGlyphHeight));
    // A glowing plate turning behind the glyph, so it reads from far down the track.
    GameObject& plate = Shape(model, "Plate", engine::Meshes::Box(), rim, {0.0f, 0.0f, 0.35f},
                              {kGlyphHeight * 0.9f, kGlyphHeight * 0.9f, 0.1f}, {0.0f, 0.0f, 45.0f});
    plate.AddComponent<RotationScript>().speed = 1.5f;
    auto& animation = root.AddComponent<engine::Animation>();
    animation.AddClip(Bob());
    // Must match the name given to the clip in Bob().
    animation.defaultClip = "Bob";
}

// Blends from the tile's colour to white by the glyph's coverage, while alpha comes from the
// rounded tile shape alone. Without a glyph the tile is painted plain.
std::vector<std::uint8_t> PaintPicture(char letter, const glm::vec4& tile) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kTileSide * kTileSide * 4));
    const engine::TexturePtr glyph = Glyph(letter, 88);
    // Centres the glyph: one 60 pixels wide starts at column 34. A glyph larger than the tile gets
    // a negative offset and is cropped evenly.
    const glm::ivec2 offset = glyph ? glm::ivec2((kTileSide - glyph->width) / 2, (kTileSide - glyph->height) / 2) : glm::ivec2(0);
    for (int y = 0; y < kTileSide; ++y) {
        for (int x = 0; x < kTileSide; ++x) {
            const float inside = RoundedCoverage(x, y, kTileSide, kTileCorner);
            const float ink = glyph ? static_cast<float>(Coverage(*glyph, x - offset.x, y - offset.y)) / 255.0f : 0.0f;
            const glm::vec3 colour = glm::mix(glm::vec3(tile), glm::vec3(1.0f), ink);
            std::uint8_t* pixel = &pixels[static_cast<std::size_t>((y * kTileSide + x) * 4)];
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::lround(colour[c] * 255.0f));
            pixel[3] = static_cast<std::uint8_t>(std::lround(inside * 255.0f));
        }
    }
    return pixels;
}

// Painted when first drawn: of the whole list's pictures only today's word is ever shown.
engine::Sprite MakePicture(char letter, const glm::vec4& tile) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = std::string("letter.picture.") + letter;
    texture->width = texture->height = kTileSide;
    texture->repeat = false;
    // Letter and colour are captured by value, because the painting happens after this call has
    // returned.
    texture->paint = [letter, tile] { return PaintPicture(letter, tile); };
    return {texture, {}, glm::vec4(0.0f)};
}

}  // namespace

engine::MeshPtr BlockLetter(char letter) {
    static std::map<char, engine::MeshPtr> glyphs;
    // A reference into the map, so assigning to it below fills the cache. An empty mesh is cached
    // too and not cut again.
    engine::MeshPtr& mesh = glyphs[letter];
    if (!mesh) mesh = BlockGlyph(letter);
    return mesh;
}

// Building waits until the template is applied to a root, so making templates for the whole word
// list cuts no meshes.
engine::Template LetterPickup(char letter) {
    return {std::string("Letter") + letter, [letter](GameObject& root) { BuildLetter(root, letter); }};
}

engine::Sprite LetterPicture(char letter, bool picked) {
    static std::map<std::pair<char, bool>, engine::Sprite> pictures;
    // The picked state is part of the key, since grey and green are separate textures.
    const auto key = std::make_pair(letter, picked);
    auto found = pictures.find(key);
    if (found == pictures.end()) found = pictures.emplace(key, MakePicture(letter, picked ? kGreenTile : kGreyTile)).first;
    return found->second;
}

const std::vector<Words>& DailyWordList() {
    static const std::vector<Words> list = [] {
        std::vector<Words> words;
        for (const std::string& text : Tables().words) {
            Words word;
            // Each pass appends to all five lists, so one index means the same letter in each of
            // them. A word such as "EGG" gets three entries, and each G has its own picked flag.
            for (const char letter : text) {
                word.Alphabets.push_back(letter);
                word.CollectableAlphabets.push_back(LetterPickup(letter));
                word.IsAlphabetPicked.push_back(false);
                word.GreyAlphabet.push_back(LetterPicture(letter, false));
                word.GreenAlphabet.push_back(LetterPicture(letter, true));
            }
            words.push_back(std::move(word));
        }
        return words;
    }();
    return list;
}

}  // namespace content
