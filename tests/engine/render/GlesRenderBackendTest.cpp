/*
 * Renders small scenes through the real engine and its OpenGL ES back-end, then judges them by the
 * pixels read back. A test places pieces or adds an overlay, calls Draw for one frame, and looks
 * up colours by picture coordinate or by projecting a world point with the renderer's own camera
 * matrices. Each Draw overwrites the stored picture, so tests that compare two frames copy the
 * first. Start replaces the engine and back-end on the same window, which is how the shader cache
 * test plays a later run of the program.
 */
#include "engine/render/GlesRenderBackend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/SdlWindow.h"

namespace {

using engine::GameObject;
using engine::MaterialPtr;

// Unlit by default, so the colour reaches the picture without shading and tests can compare exact
// bytes.
MaterialPtr Flat(glm::vec4 color, bool lit = false) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    material->lit = lit;
    return material;
}

// Real frames through Mesa's software GL in an offscreen SDL window: no X server needed.
// A machine without any GL fails these tests; it cannot run the game either.
class GlesRenderBackendTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        // Must be set before SDL opens its video driver. The last argument 0 keeps a driver
        // already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = engine::SdlWindow::Open({"render test", kWidth, kHeight, false, false, false, ""}, error);
        ASSERT_NE(window, nullptr) << "no window with OpenGL ES 3.0: " << error;
        Start();
    }

    // A fresh engine and back-end on the window, with no objects but the camera.
    void Start(const std::filesystem::path& shaderCache = {}) {
        // The old engine goes first, so its back-end has given up its GL objects before a new one
        // starts on the same window. Pieces made before this call are gone afterwards.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(std::make_unique<engine::InputSystem>());
        auto backend = std::make_unique<engine::GlesRenderBackend>(shaderCache);
        // Taken before the move below hands the back-end to the render system, which owns it from
        // then on.
        gles = backend.get();
        renderer = &engine->AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        renderer->SetScreenSize(kWidth, kHeight);  // the window tells only the first engine
        GameObject& eye = engine->CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->farClipPlane = 200.0f;
        engine::RenderSettings::current().skyColor = kSky;
        ASSERT_TRUE(window->PumpEvents(*engine));
    }

    // The box mesh is one unit across and centred on its origin, so scale is the full size: at z
    // 30.5 with scale 1, the near face is at z 30.
    GameObject& Piece(const glm::vec3& position, const glm::vec3& scale, MaterialPtr material,
                      engine::MeshPtr mesh = engine::Meshes::Box()) {
        GameObject& object = engine->CreateObject("Piece");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& piece = object.AddComponent<engine::MeshRenderer>();
        piece.mesh = std::move(mesh);
        piece.material = std::move(material);
        return object;
    }

    void Draw() {
        engine->RunFrame(1.0 / 60.0);
        // Pixels are read before Present, because the back buffer's contents are undefined once it
        // has been swapped.
        ASSERT_TRUE(gles->ReadPixels(pixels, width, height));
        window->Present();
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }

    // The picture is stored from the top row down with four bytes a pixel, and alpha is dropped.
    // Pixel (10, 2) in a picture 180 wide starts at byte (2 * 180 + 10) * 4 = 1480. A point
    // outside records a failure and returns -1, which matches no real colour.
    glm::ivec3 At(int x, int yFromTop) const {
        if (x < 0 || x >= width || yFromTop < 0 || yFromTop >= height) {
            ADD_FAILURE() << "pixel " << x << "," << yFromTop << " is outside the picture";
            return glm::ivec3(-1);
        }
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2)};
    }
    // Where a world point lands in the picture, from the top left.
    glm::ivec2 ScreenOf(const glm::vec3& world) const {
        // Dividing by w gives coordinates from -1 to 1, with y pointing up, so y is flipped for
        // the picture: (-0.5, 0.5) becomes pixel (45, 80). The world bend is not included, so a
        // test that bends a material must add the shift to the point itself.
        const glm::vec4 clip = engine::RenderSystem::ProjectionMatrix(*camera, static_cast<float>(kWidth) / kHeight) *
                               engine::RenderSystem::ViewMatrix(*camera) * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
    }
    // Reads whatever is nearest the camera at that pixel, so the point need not lie on the surface
    // that is seen there.
    glm::ivec3 AtWorld(const glm::vec3& world) const {
        const glm::ivec2 p = ScreenOf(world);
        return At(p.x, p.y);
    }
    static bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 3) {
        const glm::ivec3 d = glm::abs(a - b);
        return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
    }
    // Rounds half values away from zero, so 0.5 becomes 128. The renderer may round differently by
    // a step, which the tolerance in Near allows for.
    static glm::ivec3 Bytes(glm::vec4 c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.0f)); }

    static constexpr glm::vec4 kSky{0.5f, 0.7f, 0.9f, 1.0f};
    std::unique_ptr<engine::SdlWindow> window;  // outlives the engine: its GL objects go first
    std::unique_ptr<engine::Engine> engine;
    // These three point into the engine above and are renewed by Start; do not keep copies of them
    // across a call to it.
    engine::GlesRenderBackend* gles = nullptr;
    engine::RenderSystem* renderer = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(GlesRenderBackendTest, DrawsALitFoggedSceneThatIsNotBlank) {
    // A positive turn about x tips the view downwards, so the camera looks along +z onto the
    // ground.
    camera->transform().SetPositionAndRotation({0, 4, -8}, glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)));
    auto& settings = engine::RenderSettings::current();
    settings.fog = true;
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 120.0f;
    settings.fogColor = kSky;
    Piece({0, -0.5f, 50}, {18, 1, 120}, Flat({0.2f, 0.7f, 0.25f, 1}, true));
    Piece({0, 1, 2}, {1, 2, 1}, Flat({0.9f, 0.15f, 0.1f, 1}, true));
    Draw();
    Draw();

    EXPECT_TRUE(Near(At(kWidth / 2, 0), Bytes(kSky))) << "sky at the top";
    const glm::ivec3 runner = AtWorld({0, 1, 2});
    EXPECT_GT(runner.r, 2 * runner.g) << "red runner";
    // The ground box is one unit high around y -0.5, so its top is at y 0. x -2 keeps clear of the
    // runner, which reaches from -0.5 to 0.5.
    const glm::ivec3 ground = AtWorld({-2, 0, 8});
    EXPECT_GT(ground.g, ground.r + 40) << "green ground";
    // Far ground fades towards the fog colour, so it is bluer than the near ground.
    const glm::ivec3 farGround = AtWorld({-2, 0, 90});
    // The near point is about 16 units away, before the fog starts at 20. The far one is about 98
    // away, where fog makes up roughly three quarters of the colour.
    EXPECT_GT(farGround.b, ground.b + 60);
    std::set<int> colours;
    // Packs each pixel's red, green and blue into one number to count distinct colours. Flat
    // shapes without shading or fog would give just a handful.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(GlesRenderBackendTest, LightsTheSideFacingTheSunMore) {
    camera->transform().SetPositionAndRotation({0, 4, -6}, glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
    auto& settings = engine::RenderSettings::current();
    // Light falling straight down meets the top face squarely and only grazes the front, which is
    // left with the ambient part: its own 0.8 times the ambient light.
    settings.lightDirection = {0, -1, 0};
    Piece({0, 0, 4}, glm::vec3(2), Flat({0.8f, 0.8f, 0.8f, 1}, true));
    Draw();
    const glm::ivec3 top = AtWorld({0, 1, 4});
    const glm::ivec3 front = AtWorld({0, 0, 3});
    EXPECT_GT(top.r, front.r + 40);
    EXPECT_TRUE(Near(front, Bytes(glm::vec4(0.8f) * settings.ambientLight), 4));
}

TEST_F(GlesRenderBackendTest, ChangingASharedMaterialRecoloursEveryUserAndKeepsPlusXOnTheRight) {
    const MaterialPtr shared = Flat({1, 0, 0, 1});
    Piece({-2, 0, 10}, glm::vec3(1), shared);
    Piece({2, 0, 10}, glm::vec3(1), shared);
    Piece({0, 2, 10}, glm::vec3(1), Flat({0, 1, 0, 1}));
    Draw();
    // The two red boxes share mesh and material and go in one draw; the green one has a material
    // of its own and needs a second.
    EXPECT_EQ(renderer->drawCalls(), 2);
    EXPECT_LT(ScreenOf({-2, 0, 10}).x, kWidth / 2);
    EXPECT_EQ(AtWorld({-2, 0, 10}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(AtWorld({2, 0, 10}), glm::ivec3(255, 0, 0));
    EXPECT_LT(ScreenOf({0, 2, 10}).y, kHeight / 2);
    EXPECT_EQ(AtWorld({0, 2, 10}), glm::ivec3(0, 255, 0));

    // Changed in place: both boxes hold the same material, so the next frame must pick up the new
    // colour without either box being touched.
    shared->color = {0, 0, 1, 1};
    Draw();
    EXPECT_EQ(AtWorld({-2, 0, 10}), glm::ivec3(0, 0, 255));
    EXPECT_EQ(AtWorld({2, 0, 10}), glm::ivec3(0, 0, 255));
}

TEST_F(GlesRenderBackendTest, DrawsHundredsOfInstancesInOneCall) {
    const MaterialPtr gold = Flat({1, 0.8f, 0, 1});
    std::vector<glm::vec3> spots;
    for (int x = -2; x <= 2; ++x) {
        // Five columns of 60 boxes make 300, from z 10 to 98.5, all nearer than the far plane at
        // 200.
        for (int z = 0; z < 60; ++z) spots.push_back({static_cast<float>(x), -3.0f, 10.0f + static_cast<float>(z) * 1.5f});
    }
    for (const glm::vec3& p : spots) Piece(p, glm::vec3(0.5f), gold);
    Draw();
    EXPECT_EQ(renderer->drawCalls(), 1);
    for (const glm::vec3& p : {spots.front(), spots[spots.size() / 2], spots.back()}) {
        EXPECT_EQ(AtWorld(p), glm::ivec3(255, 204, 0)) << p.x << "," << p.z;
    }
}

// Round shapes far away are drawn with fewer triangles and look as they would with all of them.
TEST_F(GlesRenderBackendTest, RoundShapesSeenSmallLookTheSameWithFewerTriangles) {
    // Clears the link to the simpler mesh on a copy, because the original is shared and must keep
    // it.
    const auto withoutSimpler = [](const engine::MeshPtr& mesh) {
        auto copy = std::make_shared<engine::Mesh>(*mesh);
        copy->simpler = nullptr;
        return engine::MeshPtr(copy);
    };
    const struct {
        engine::MeshPtr mesh;
        glm::vec3 scale;
        glm::vec3 turn;
    } kinds[] = {{engine::Meshes::Sphere(), glm::vec3(1.0f), glm::vec3(0.0f)},
                 {engine::Meshes::Cylinder(20), {1.1f, 0.16f, 1.1f}, {90.0f, 0.0f, 0.0f}},
                 {engine::Meshes::Capsule(), glm::vec3(0.6f), {0.0f, 0.0f, 70.0f}}};
    const MaterialPtr gold = Flat({1.0f, 0.75f, 0.1f, 1}, true);
    std::vector<engine::MeshRenderer*> pieces;
    std::vector<engine::MeshPtr> finest;
    for (int row = 0; row < 12; ++row) {
        // The distance grows with the square of the row, from 6 in the first to 66.5 in the last,
        // so the shapes range from large to small in the picture.
        const float z = 6.0f + static_cast<float>(row * row) * 0.5f;
        for (int column = 0; column < 3; ++column) {
            const auto& kind = kinds[static_cast<std::size_t>((row + column) % 3)];
            const float x = (static_cast<float>(column) - 1.0f) * z * 0.3f;
            GameObject& object = Piece({x, 0.0f, z}, kind.scale, gold, kind.mesh);
            object.transform().SetRotation(glm::quat(glm::radians(kind.turn)));
            pieces.push_back(object.GetComponent<engine::MeshRenderer>().get());
            finest.push_back(kind.mesh);
        }
    }
    Draw();
    // Both the picture and the triangle count must be kept here, since the next Draw replaces
    // them.
    const std::vector<std::uint8_t> simpler = pixels;
    const long simplerTriangles = gles->triangles();
    for (std::size_t i = 0; i < pieces.size(); ++i) pieces[i]->mesh = withoutSimpler(finest[i]);
    Draw();
    EXPECT_LT(simplerTriangles, gles->triangles() * 3 / 4);
    int shown = 0;
    int different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            const glm::ivec3 full(pixels[i], pixels[i + 1], pixels[i + 2]);
            const glm::ivec3 plain(simpler[i], simpler[i + 1], simpler[i + 2]);
            // A pixel counts as shown when it differs from the sky, and as different when a
            // channel is off by more than 24 between the two frames. With 2,500 pixels shown,
            // fewer than 25 may differ.
            shown += !Near(full, Bytes(kSky));
            different += !Near(full, plain, 24);
        }
    }
    // Makes sure enough of the picture is covered for the one per cent limit below to mean
    // something.
    EXPECT_GT(shown, 2000);
    EXPECT_LT(different, shown / 100);
}

// Far more draws than go to the rasteriser at once: every one of them still lands, and
// near shapes still hide the wall behind them.
TEST_F(GlesRenderBackendTest, EveryDrawOfABusyFrameReachesThePicture) {
    Piece({0, 0, 30}, {100, 100, 1}, Flat({0.5f, 0.5f, 0.5f, 1}));
    std::vector<std::pair<glm::vec3, glm::ivec3>> boxes;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int i = row * 5 + column;
            // Each box gets a colour of its own, so a missing or misplaced draw shows: box 7 is
            // (70, 180, 3), as 37 * 7 = 259 wraps to 3.
            const glm::ivec3 colour(10 * i, 250 - 10 * i, (37 * i) % 256);
            const glm::vec3 place(-3.0f + 1.5f * static_cast<float>(column), -4.0f + 2.0f * static_cast<float>(row), 10.0f);
            Piece(place, glm::vec3(0.8f), Flat(glm::vec4(glm::vec3(colour) / 255.0f, 1.0f)));
            boxes.emplace_back(place, colour);
        }
    }
    Draw();
    // The boxes share a mesh, but each has its own material, so none are merged: 25 boxes and the
    // wall.
    EXPECT_EQ(renderer->drawCalls(), 26);
    for (const auto& [place, colour] : boxes) {
        // Steps back by half the box size, 0.4, to the middle of the face nearest the camera.
        EXPECT_EQ(AtWorld(place - glm::vec3(0, 0, 0.4f)), colour) << place.x << "," << place.y;
    }
    // Halfway between two columns and two rows. Boxes stand 1.5 apart and are 0.8 wide, so a gap
    // of 0.7 lets the wall through.
    EXPECT_EQ(AtWorld({-2.25f, -3.0f, 10.0f}), glm::ivec3(128)) << "the wall between two boxes";
}

TEST_F(GlesRenderBackendTest, FogIsLinearBetweenItsStartAndEnd) {
    auto& settings = engine::RenderSettings::current();
    settings.fog = true;
    settings.fogStartDistance = 10.0f;
    settings.fogEndDistance = 50.0f;
    // Black fog over white boxes makes the brightness that is left a direct measure of the fog: at
    // 30 it is (30 - 10) / (50 - 10) = 0.5, so 128.
    settings.fogColor = {0, 0, 0, 1};
    const MaterialPtr white = Flat(glm::vec4(1));
    // Each face nearest the camera sits at the distance given.
    Piece({0, -1, 5.5f}, glm::vec3(1), white);  // before the fog starts
    Piece({0, 0, 30.5f}, glm::vec3(1), white);  // half way
    Piece({0, 2, 60.5f}, glm::vec3(1), white);  // beyond the end
    Draw();
    EXPECT_EQ(AtWorld({0, -1, 5}), glm::ivec3(255));
    EXPECT_TRUE(Near(AtWorld({0, 0, 30}), glm::ivec3(128), 8));
    EXPECT_EQ(AtWorld({0, 2, 60}), glm::ivec3(0));
}

TEST_F(GlesRenderBackendTest, TheWorldBendMovesFarThingsByTheSquareOfTheirDepth) {
    const MaterialPtr bent = Flat({1, 1, 1, 1});
    Piece({0, 0, 40}, glm::vec3(2), bent);
    Draw();
    EXPECT_EQ(At(kWidth / 2, kHeight / 2), glm::ivec3(255));

    bent->SetVector("_QOffset", {0, -0.005f, 0, 0});  // 39 units deep: down by about 7.6
    Draw();
    // The box reaches one unit above and below its centre, so a shift of 7.6 clears the middle of
    // the picture and leaves sky there.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Bytes(kSky)));
    // Repeats the bend by hand for the near face at z 39: 39 * 39 * 0.005 is about 7.6 units down.
    EXPECT_EQ(AtWorld({0, -39 * 39 * 0.005f, 39}), glm::ivec3(255));
}

TEST_F(GlesRenderBackendTest, TexturesFollowTheirVersion) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 1;
    texture->smooth = false;
    // One red texel on the left and one blue on the right. Without smoothing, the points at x -0.5
    // and 0.5 on the quad fall in the middle of each and read pure colours.
    texture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    const MaterialPtr painted = Flat(glm::vec4(1));
    painted->mainTexture = texture;
    Piece({0, 0, 3}, glm::vec3(2), painted, engine::Meshes::Quad());
    Draw();
    EXPECT_EQ(AtWorld({-0.5f, 0, 3}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(AtWorld({0.5f, 0, 3}), glm::ivec3(0, 0, 255));

    texture->pixels = {0, 255, 0, 255, 0, 255, 0, 255};
    Draw();
    EXPECT_EQ(AtWorld({-0.5f, 0, 3}), glm::ivec3(255, 0, 0)) << "same version: not uploaded again";
    // Raising the version is what tells the back-end to upload again. Code that edits pixels
    // without doing so keeps showing the old picture.
    ++texture->version;
    Draw();
    EXPECT_EQ(AtWorld({-0.5f, 0, 3}), glm::ivec3(0, 255, 0));
}

// A picture that can paint itself is painted when first drawn, gives its pixels back once
// uploaded, and is painted again when it must be uploaded anew.
TEST_F(GlesRenderBackendTest, TexturesThatPaintThemselvesArePaintedWhenDrawnAndLetTheirPixelsGo) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 1;
    texture->smooth = false;
    int paints = 0;
    std::uint8_t green = 0;
    // Reads green by reference, so the same painter gives red and blue at first, and yellow and
    // cyan once green is raised to 255.
    texture->paint = [&] {
        ++paints;
        return std::vector<std::uint8_t>{255, green, 0, 255, 0, green, 255, 255};
    };
    const MaterialPtr painted = Flat(glm::vec4(1));
    painted->mainTexture = texture;
    GameObject& piece = Piece({0, 0, 3}, glm::vec3(2), painted, engine::Meshes::Quad());
    piece.SetActive(false);
    Draw();
    EXPECT_EQ(paints, 0) << "nothing drew it yet";

    piece.SetActive(true);
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_EQ(AtWorld({-0.5f, 0, 3}), glm::ivec3(255, 0, 0));
        EXPECT_EQ(AtWorld({0.5f, 0, 3}), glm::ivec3(0, 0, 255));
    }
    EXPECT_EQ(paints, 1);
    // The painted bytes are dropped after the upload, yet the frames above kept showing the
    // picture, because the GPU holds its own copy.
    EXPECT_TRUE(texture->pixels.empty());

    green = 255;
    ++texture->version;
    Draw();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(AtWorld({-0.5f, 0, 3}), glm::ivec3(255, 255, 0));
    EXPECT_TRUE(texture->pixels.empty());
}

// A painter that gives pixels of the wrong size leaves the picture plain white, as a
// texture holding such pixels does.
TEST_F(GlesRenderBackendTest, APainterOfTheWrongSizeDrawsPlainWhite) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 2;
    // Gives 4 bytes where a 2 by 2 picture needs 16.
    texture->paint = [] { return std::vector<std::uint8_t>{255, 0, 0, 255}; };
    const MaterialPtr painted = Flat(glm::vec4(1));
    painted->mainTexture = texture;
    Piece({0, 0, 3}, glm::vec3(2), painted, engine::Meshes::Quad());
    Draw();
    EXPECT_EQ(AtWorld({0, 0, 3}), glm::ivec3(255, 255, 255));
    // The refused picture takes no texture, and the plain white drawn in its place is not counted.
    EXPECT_EQ(gles->textureCount(), 0u);
}

// A fine black and white check seen far away blends to grey through its smaller levels.
TEST_F(GlesRenderBackendTest, SmoothTexturesSeenSmallShowTheirAverage) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 64;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Neighbouring texels alternate, so about ten of them fall on each pixel at this
            // distance. One texel per pixel would read black or white, while averaged levels give
            // about 128.
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            texture->pixels.insert(texture->pixels.end(), {v, v, v, 255});
        }
    }
    const MaterialPtr painted = Flat(glm::vec4(1));
    painted->mainTexture = texture;
    Piece({0, 0, 60}, glm::vec3(4), painted, engine::Meshes::Quad());  // about 6 pixels across
    Draw();
    EXPECT_TRUE(Near(AtWorld({0, 0, 60}), glm::ivec3(128), 12));
}

// Text that changes makes a new picture each time; the old ones must not pile up on the GPU.
TEST_F(GlesRenderBackendTest, TexturesNoLongerHeldAnywhereAreFreedSoon) {
    const MaterialPtr painted = Flat(glm::vec4(1));
    Piece({0, 0, 3}, glm::vec3(2), painted, engine::Meshes::Quad());
    std::size_t held = 0;
    for (int picture = 0; picture < 100; ++picture) {
        auto texture = std::make_shared<engine::Texture>();
        texture->width = 1;
        texture->height = 1;
        // The red value is the picture's number, so a texture left over from an earlier pass would
        // show the wrong colour.
        texture->pixels = {static_cast<std::uint8_t>(picture), 0, 0, 255};
        painted->mainTexture = texture;  // the one before is let go here
        Draw();
        // The count after the first picture is the baseline. A hundred pictures follow one
        // another, so keeping them all would go far past the 30 allowed above it.
        if (picture == 0) held = gles->textureCount();
        EXPECT_EQ(AtWorld({0, 0, 3}), glm::ivec3(picture, 0, 0));
    }
    EXPECT_LE(gles->textureCount(), held + 30) << "only the last few pictures may wait to be freed";
}

// Programs are kept in the cache folder once built; a later back-end loads them from it and
// draws the same picture, and one whose files are damaged builds them again and mends them.
TEST_F(GlesRenderBackendTest, ProgramsFromTheShaderCacheDrawTheSamePicture) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "lanedash_shader_cache_test";
    std::filesystem::remove_all(folder);
    // The settings are global and the scenes below change the fog, so they are put back at the
    // end.
    const engine::RenderSettings look = engine::RenderSettings::current();
    auto texture = std::make_shared<engine::Texture>();
    texture->width = 2;
    texture->height = 1;
    texture->smooth = false;
    texture->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    // Adds its pieces to the current engine, so each call needs a Start before it, or the pieces
    // of the last scene would still be there. The three materials call for three different
    // programs, and the picture is returned as a copy.
    const auto scene = [&](bool fog) {
        engine::RenderSettings::current().fog = fog;
        engine::RenderSettings::current().fogStartDistance = 2.0f;
        engine::RenderSettings::current().fogEndDistance = 40.0f;
        const MaterialPtr painted = Flat(glm::vec4(1), true);
        painted->mainTexture = texture;
        Piece({-1, 0, 5}, glm::vec3(1.5f), painted, engine::Meshes::Quad());
        Piece({1, 0, 8}, glm::vec3(1), Flat({0.2f, 0.8f, 0.3f, 1.0f}, true));
        Piece({0, -1, 12}, glm::vec3(3, 0.2f, 3), Flat({0.9f, 0.5f, 0.1f, 1.0f}));
        Draw();
        return pixels;
    };
    const struct {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
    } damages[] = {
        {"cut short", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"one byte changed",
         [](const std::filesystem::path& file) {
             // Opening for both reading and writing keeps the contents; writing alone would cut
             // the file to nothing.
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) - 3));
             bytes.put('\x5a');
         }},
        {"empty", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::trunc); }},
        {"a format the driver does not know",  // whole and checked, so only the driver refuses it
         [](const std::filesystem::path& file) {
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             bytes.seekp(4);
             const char format[4] = {0x11, 0x22, 0x33, 0x44};
             bytes.write(format, sizeof format);
         }},
    };
    for (const bool fog : {false, true}) {
        SCOPED_TRACE(fog ? "fogged" : "clear");
        std::filesystem::remove_all(folder);
        // The folder is empty here, so all programs are built from source, and this picture is the
        // one that the later starts must match byte for byte.
        Start(folder);
        const std::vector<std::uint8_t> compiled = scene(fog);
        EXPECT_EQ(gles->cachedPrograms(), 0u);
        const auto files = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
        EXPECT_EQ(files, 5u) << "two interface programs, plain and textured, and three scene programs: lit and textured, lit, flat";

        Start(folder);
        EXPECT_EQ(scene(fog), compiled);
        EXPECT_EQ(gles->cachedPrograms(), files);

        // The second start of each round finds the files written anew, so the next kind of damage
        // begins with whole entries again.
        for (const auto& damage : damages) {
            SCOPED_TRACE(damage.name);
            for (const auto& entry : std::filesystem::directory_iterator(folder)) damage.damage(entry.path());
            Start(folder);
            EXPECT_EQ(scene(fog), compiled);
            EXPECT_EQ(gles->cachedPrograms(), 0u);
            Start(folder);
            EXPECT_EQ(scene(fog), compiled);
            EXPECT_EQ(gles->cachedPrograms(), files) << "built again and stored whole";
        }

        // Each entry swapped for the next program's, its own fingerprint written over the
        // other's: whole and checked, but built from other sources.
        std::vector<std::filesystem::path> entries(std::filesystem::directory_iterator(folder), {});
        // All entries are read before any is rewritten, since each one's new contents come from
        // its neighbour.
        std::vector<std::string> contents;
        for (const auto& entry : entries) {
            std::ifstream in(entry, std::ios::binary);
            contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The last entry wraps round to the first, so with five entries number 4 receives the
            // contents of number 0.
            std::string swapped = contents[(i + 1) % entries.size()];
            swapped.replace(8, 8, contents[i].substr(8, 8));
            std::ofstream(entries[i], std::ios::binary | std::ios::trunc) << swapped;
        }
        Start(folder);
        EXPECT_EQ(scene(fog), compiled);
        EXPECT_EQ(gles->cachedPrograms(), 0u) << "no program taken from another's entry";
        Start(folder);
        EXPECT_EQ(scene(fog), compiled);
        EXPECT_EQ(gles->cachedPrograms(), files) << "built again and stored in their own entries";
    }
    engine::RenderSettings::current() = look;
    std::filesystem::remove_all(folder);
}

// An overlay with fixed quads, placed in pixels from the top left. The renderer is given the
// object itself, so a test must remove it before it goes out of scope.
class Panel : public engine::ScreenOverlay {
public:
    void CollectQuads(int, int, std::vector<engine::ScreenQuad>& out) override {
        // Quads are added to the end of the shared list, and later ones are drawn over earlier
        // ones, as the half-transparent blue over the red relies on.
        if (!quads.empty()) {
            out.insert(out.end(), quads.begin(), quads.end());
            return;
        }
        out.push_back({{0, 0}, {40, 20}, {0, 0}, {1, 1}, {1, 0, 0, 1}, nullptr});
        out.push_back({{0, 0}, {40, 20}, {0, 0}, {1, 1}, {0, 0, 1, 0.5f}, nullptr});  // half over the red
        out.push_back({{0, 40}, {40, 60}, {0, 0}, {1, 1}, {0, 0, 1, 0.5f}, nullptr});  // over the sky
        out.push_back({{100, 300}, {180, 320}, {0, 0}, {1, 1}, {1, 1, 1, 1}, stripes});
    }
    engine::TexturePtr stripes;
    std::vector<engine::ScreenQuad> quads;  // when set, drawn instead of the three above
};

// Expects width * height * 4 bytes, row by row from the top. Smoothing is left as the texture sets
// it by default.
engine::TexturePtr Picture(int width, int height, std::vector<std::uint8_t> pixels) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = width;
    texture->height = height;
    texture->mipmaps = false;
    texture->pixels = std::move(pixels);
    return texture;
}

TEST_F(GlesRenderBackendTest, ScreenQuadsBlendFromTheTopLeft) {
    Panel panel;
    panel.stripes = Picture(1, 2, {0, 255, 0, 255, 255, 255, 0, 255});  // green over yellow
    panel.stripes->smooth = false;
    renderer->AddOverlay(panel);
    Draw();
    renderer->RemoveOverlay(panel);
    // Half blue over full red gives 127.5 in both channels, hence 128 with a small tolerance.
    EXPECT_TRUE(Near(At(10, 10), {128, 0, 128}));
    EXPECT_TRUE(Near(At(10, 30), Bytes(kSky)));
    // The sky is about (128, 179, 230), so half blue over it gives about (64, 89, 242).
    EXPECT_TRUE(Near(At(10, 50), (Bytes(kSky) + glm::ivec3(0, 0, 255)) / 2));
    // The quad is 20 pixels high and shows two texels, so each covers 10: row 302 lies in the
    // first, green, and row 318 in the second, yellow.
    EXPECT_EQ(At(140, 302), glm::ivec3(0, 255, 0));
    EXPECT_EQ(At(140, 318), glm::ivec3(255, 255, 0));
    // The opaque red, the two half blues together and the textured quad make three.
    EXPECT_EQ(renderer->drawCalls(), 3) << "the two see-through plain quads share a draw";
}

// Filtering is skipped where it changes nothing: a texture shown at its own size on whole
// pixels. Anywhere else it must still blend neighbouring texels.
TEST_F(GlesRenderBackendTest, ScreenQuadsShowTexelsExactlyAtTheirOwnSizeAndFilteredOtherwise) {
    std::vector<std::uint8_t> blackAndWhite;
    for (int x = 0; x < 8; ++x) {
        const std::uint8_t v = x % 2 ? 255 : 0;
        blackAndWhite.insert(blackAndWhite.end(), {v, v, v, 255});
    }
    const engine::TexturePtr stripes = Picture(8, 1, std::move(blackAndWhite));
    const struct {
        const char* name;
        glm::vec2 min, max;
        bool exact;  // every pixel one texel, black or white
    } cases[] = {
        {"own size on whole pixels", {100, 300}, {108, 301}, true},
        {"own size half a pixel over", {100.5f, 300}, {108.5f, 301}, false},
        {"twice its size", {100, 300}, {116, 301}, false},
    };
    Panel panel;
    renderer->AddOverlay(panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The overlay stays registered; its quads are collected anew for each frame, so changing
        // the list is enough.
        panel.quads = {{c.min, c.max, {0, 0}, {1, 1}, {1, 1, 1, 1}, stripes}};
        Draw();
        int mixed = 0;
        // The remainder is 0 for both 0 and 255, so this counts the greys. The two pixels at
        // either end are left out, because edges have no neighbour to blend with on one side.
        for (int x = 101; x < 107; ++x) mixed += At(x, 300).r % 255 != 0;
        if (c.exact) {
            // The quad starts at 100, an even number, so the parity of x is that of the texel:
            // even is black, odd is white.
            for (int x = 100; x < 108; ++x) EXPECT_EQ(At(x, 300), glm::ivec3(x % 2 ? 255 : 0)) << x;
        } else {
            EXPECT_GE(mixed, 4) << "filtered pixels mix black and white";
        }
    }
    renderer->RemoveOverlay(panel);
}

}  // namespace
