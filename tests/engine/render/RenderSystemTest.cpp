/*
 * Runs a whole engine on a back-end that keeps a record of its draws, then checks what the
 * renderer chose to show. The fixture sets up a tagged camera and a default material; a test adds
 * shapes with Piece, changes objects or settings, and calls Frame. Visibility and draws are worked
 * out during a frame, so the checks on them come after one, reading isVisible from the renderers
 * and the last frame's draws through null. Derived fixtures add case tables for culling and a
 * particle system placed in view.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::MeshRenderer;
using engine::NullRenderBackend;

// Each call makes a separate material, so two with equal settings still count as different when
// batches are compared by address.
MaterialPtr NewMaterial(const char* name, bool transparent = false) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->transparent = transparent;
    return material;
}

// A camera at the origin looking down +z, seeing up to 100 units, and a null back-end.
class RenderSystemTest : public ::testing::Test {
protected:
    // The back-end's address is taken before the move, because the unique_ptr is empty afterwards.
    // The render system then owns it, so null, renderer and camera are plain pointers that hold
    // good only while the engine keeps their targets.
    RenderSystemTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        null = backend.get();
        renderer = &engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
        renderer->SetScreenSize(540, 960);
        GameObject& eye = engine.CreateObject("Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<engine::Camera>();
        camera->farClipPlane = 100.0f;
    }

    // Adds a shape that the next Frame will consider. A null material means the shared plain one,
    // so pieces made with defaults can fall into one batch. The returned reference belongs to the
    // engine's object, not to the test.
    MeshRenderer& Piece(const glm::vec3& position, MeshPtr mesh = engine::Meshes::Box(), MaterialPtr material = nullptr) {
        GameObject& object = engine.CreateObject("Piece");
        object.transform().SetPosition(position);
        auto& piece = object.AddComponent<MeshRenderer>();
        piece.mesh = std::move(mesh);
        piece.material = material ? std::move(material) : plain;
        return piece;
    }

    // One step of a sixtieth of a second, so tests can turn times into frame counts.
    void Frame() { engine.RunFrame(1.0 / 60.0); }

    engine::Engine engine;
    NullRenderBackend* null = nullptr;
    engine::RenderSystem* renderer = nullptr;
    engine::Camera* camera = nullptr;
    MaterialPtr plain = NewMaterial("Plain");
};

// One shape and whether the camera should see it. The bend goes into the first two components of
// the material's _QOffset, so culling has to take the material into account as well as the
// position.
struct CullCase {
    const char* name;
    glm::vec3 position;
    int layer;
    glm::vec2 bend;
    bool visible;
};

class RenderSystemCulling : public RenderSystemTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(RenderSystemCulling, SetsIsVisibleFromTheCameraView) {
    const CullCase& c = GetParam();
    // Clears bit 3 and leaves the rest set, so layer 3 is hidden while layer 4, the neighbouring
    // case, is still shown.
    camera->cullingMask = ~(1u << 3);
    auto material = NewMaterial("Bent");
    material->SetVector("_QOffset", glm::vec4(c.bend, 0.0f, 0.0f));
    MeshRenderer& piece = Piece(c.position, engine::Meshes::Box(), material);
    piece.gameObject().SetLayer(c.layer);
    Frame();
    EXPECT_EQ(piece.isVisible(), c.visible);
    // The flag and the draw list must agree: a culled shape may not leave an empty draw behind.
    EXPECT_EQ(null->draws().size(), c.visible ? 1u : 0u);
}

// The bend grows with the square of the depth: at 90, -0.01 * 90 * 90 is -81. A shape straight
// ahead therefore drops out of view, and one at height 81 comes down to the centre. The far clip
// cases sit on both sides of 100 with room for the box's own size. Names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSystemCulling,
    ::testing::Values(CullCase{"InFront", {0, 0, 10}, 0, {}, true}, CullCase{"Behind", {0, 0, -10}, 0, {}, false},
                      CullCase{"JustInsideFarClip", {0, 0, 99}, 0, {}, true},
                      CullCase{"BeyondFarClip", {0, 0, 102}, 0, {}, false},
                      CullCase{"OffToTheSide", {40, 0, 10}, 0, {}, false},
                      CullCase{"StraddlingTheCamera", {0, 0, 0}, 0, {}, true},
                      CullCase{"MaskedLayer", {0, 0, 10}, 3, {}, false},
                      CullCase{"ShownLayer", {0, 0, 10}, 4, {}, true},
                      CullCase{"BentBelowTheView", {0, 0, 90}, 0, {0, -0.01f}, false},
                      CullCase{"AboveTheViewButBentIntoIt", {0, 81, 90}, 0, {0, -0.01f}, true}),
    [](const ::testing::TestParamInfo<CullCase>& param) { return std::string(param.param.name); });

// A shape keeps its place in the world between frames; whatever changes that place must
// reach the culling on the next frame.
struct ChangeCase {
    const char* name;
    glm::vec3 position;
    glm::vec2 bend;
    // Runs once between frames and must turn visibleBefore into its opposite, since the test
    // expects exactly that flip.
    std::function<void(MeshRenderer&)> change;
    bool visibleBefore;
};

class RenderSystemChange : public RenderSystemTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RenderSystemChange, IsSeenOnTheNextFrame) {
    const ChangeCase& c = GetParam();
    auto material = NewMaterial("Bent");
    material->SetVector("_QOffset", glm::vec4(c.bend, 0.0f, 0.0f));
    GameObject& holder = engine.CreateObject("Holder");
    MeshRenderer& piece = Piece(c.position, engine::Meshes::Box(), material);
    // The holder stays at the origin until a case moves it. Moving it to z -30 carries a piece at
    // 10 along to -20, behind the camera, though the piece's own local position never changes.
    piece.transform().SetParent(&holder.transform());
    // Two frames with nothing changed, so the second can already use what the first worked out. A
    // change missed after that shows up as a stale answer.
    for (int frame = 0; frame < 2; ++frame) {
        Frame();
        ASSERT_EQ(piece.isVisible(), c.visibleBefore) << frame;
    }
    c.change(piece);
    Frame();
    EXPECT_EQ(piece.isVisible(), !c.visibleBefore);
    EXPECT_EQ(null->draws().size(), c.visibleBefore ? 0u : 1u);
}

// Growing the box at x 40 by 60 gives it a half side of 30, so it spans x 10 to 70 and z -20 to
// 40, which brings part of it into view.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSystemChange,
    ::testing::Values(
        ChangeCase{"MovedOutOfView", {0, 0, 10}, {}, [](MeshRenderer& p) { p.transform().SetPosition({0, 0, -10}); }, true},
        ChangeCase{"MovedIntoView", {0, 0, -10}, {}, [](MeshRenderer& p) { p.transform().SetPosition({0, 0, 10}); }, false},
        ChangeCase{"ItsParentMovedAway", {0, 0, 10}, {},
                   [](MeshRenderer& p) { p.transform().parent()->SetPosition({0, 0, -30}); }, true},
        ChangeCase{"GrownIntoView", {40, 0, 10}, {}, [](MeshRenderer& p) { p.transform().SetLocalScale(glm::vec3(60)); },
                   false},
        ChangeCase{"TurnedIntoView", {40, 0, 10}, {},
                   [](MeshRenderer& p) {
                       // Stretching along z alone leaves the box near x 40, still out of view. It
                       // is the turn that lays the long side along x, covering 0 to 80, so the
                       // rotation must reach the culling too.
                       p.transform().SetLocalScale({1, 1, 80});
                       p.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                   },
                   false},
        ChangeCase{"GivenALargerMesh", {40, 0, 10}, {},
                   [](MeshRenderer& p) {
                       // Works on a copy so the mesh handed out by Box() keeps its own bounds.
                       // Only the bounds grow, not the vertices: 0.5 * 80 is 40 each way, reaching
                       // from x 0 to 80, so this case passes only if culling goes by the bounds of
                       // the newly assigned mesh.
                       auto large = std::make_shared<engine::Mesh>(*engine::Meshes::Box());
                       large->boundsMin *= 80.0f;
                       large->boundsMax *= 80.0f;
                       p.mesh = large;
                   },
                   false},
        ChangeCase{"ItsMaterialBentIntoView", {0, 81, 90}, {},
                   [](MeshRenderer& p) { p.material->SetVector("_QOffset", {0, -0.01f, 0, 0}); }, false},
        ChangeCase{"ItsMaterialBentOutOfView", {0, 0, 90}, {},
                   [](MeshRenderer& p) { p.material->SetVector("_QOffset", {0, -0.01f, 0, 0}); }, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

// Renderers that change material or come back after a long absence still join the right batch.
TEST_F(RenderSystemTest, BatchesFollowTheirRenderersAcrossFrames) {
    const MaterialPtr red = NewMaterial("Red");
    const MeshPtr box = engine::Meshes::Box();
    MeshRenderer& first = Piece({0, 0, 10}, box, red);
    MeshRenderer& second = Piece({0, 0, 12}, box, red);
    using Pair = std::pair<const engine::Material*, std::size_t>;
    // The pairs are sorted because this test cares which batches exist, not their order. They sort
    // by material address, which can differ from run to run, so expected lists with two entries go
    // through sorted as well.
    const auto drawn = [this] {
        std::vector<Pair> seen;
        for (const auto& d : null->draws()) seen.emplace_back(d.material, d.instances);
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    const auto sorted = [](std::vector<Pair> pairs) {
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    Frame();
    EXPECT_EQ(drawn(), (std::vector<Pair>{{red.get(), 2}}));
    // A new material must move the renderer to another batch: red drops from two instances to one,
    // and plain appears with one.
    second.material = plain;
    Frame();
    EXPECT_EQ(drawn(), sorted({{red.get(), 1}, {plain.get(), 1}}));
    first.SetEnabled(false);
    for (int i = 0; i < 1300; ++i) Frame();  // long enough for the red batch to be let go
    EXPECT_EQ(drawn(), (std::vector<Pair>{{plain.get(), 1}}));
    // Both renderers arrive at red on the same frame, one after a long absence and one from plain.
    // They must share a single draw of two instances, with no plain draw left over.
    first.SetEnabled(true);
    second.material = red;
    Frame();
    EXPECT_EQ(drawn(), (std::vector<Pair>{{red.get(), 2}}));
}

TEST_F(RenderSystemTest, DisabledOrInactiveRenderersAreNeitherDrawnNorVisible) {
    MeshRenderer& disabled = Piece({0, 0, 10});
    MeshRenderer& inactive = Piece({0, 0, 12});
    Frame();
    ASSERT_TRUE(disabled.isVisible());
    // Switched off in two different ways, by component and by object. Both flags were true or
    // about to be drawn before, so the next frame has to clear them even though these renderers no
    // longer take part.
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(disabled.isVisible());
    EXPECT_FALSE(inactive.isVisible());
    EXPECT_TRUE(null->draws().empty());
    EXPECT_EQ(renderer->rendererCount(), 0u);

    inactive.gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(inactive.isVisible());
}

TEST_F(RenderSystemTest, WithoutAMainCameraNothingIsVisible) {
    MeshRenderer& piece = Piece({0, 0, 10});
    Frame();
    ASSERT_TRUE(piece.isVisible());
    // The camera itself stays enabled; losing the tag is enough. With no view to cull against, the
    // old visible flag must still be cleared.
    camera->gameObject().SetTag("Untagged");
    Frame();
    EXPECT_FALSE(piece.isVisible());
    EXPECT_TRUE(null->draws().empty());
}

TEST_F(RenderSystemTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveTaggedObject) {
    GameObject& spare = engine.CreateObject("Spare");
    spare.SetTag("MainCamera");
    engine::Camera& second = spare.AddComponent<engine::Camera>();
    // An enabled camera without the tag, which must not be picked in any step, not even when both
    // tagged ones are off.
    engine.CreateObject("Untagged").AddComponent<engine::Camera>();
    // The steps build on each other, each starting from the state the last one left, so their
    // order matters. Apart from the last, they run no frame: Camera::main() has to answer
    // correctly straight after the change.
    const struct {
        const char* change;
        std::function<void()> apply;
        const engine::Camera* expected;
    } steps[] = {
        {"both on", [] {}, camera},
        {"first disabled", [&] { camera->SetEnabled(false); }, &second},
        {"first enabled again", [&] { camera->SetEnabled(true); }, camera},
        {"first untagged", [&] { camera->gameObject().SetTag("Untagged"); }, &second},
        {"first tagged, its object off", [&] {
             camera->gameObject().SetTag("MainCamera");
             camera->gameObject().SetActive(false);
         }, &second},
        {"second off too", [&] { spare.SetActive(false); }, nullptr},
        {"first on, then destroyed", [&] {
             // Both objects come back on first, so the first camera would win again if it were not
             // destroyed. The frame lets the destruction take effect. This step is last because
             // nothing may use camera after it.
             camera->gameObject().SetActive(true);
             spare.SetActive(true);
             engine.Destroy(camera->gameObject());
             Frame();
         }, &second},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(engine::Camera::main().get(), step.expected) << step.change;
    }
}

TEST_F(RenderSystemTest, ShowsPlusXOnTheRightWhereverTheCameraLooks) {
    // Projects a world point as the renderer would for a 9:16 screen. Dividing by w gives the
    // horizontal place on the screen: 0 in the middle, positive to the right.
    auto screenX = [&](const glm::vec3& point) {
        const glm::vec4 clip = engine::RenderSystem::ProjectionMatrix(*camera, 9.0f / 16.0f) *
                               engine::RenderSystem::ViewMatrix(*camera) * glm::vec4(point, 1.0f);
        return clip.x / clip.w;
    };
    EXPECT_GT(screenX({5, 0, 10}), 0.1f);
    EXPECT_LT(screenX({-5, 0, 10}), -0.1f);
    // Turned to look down +x, its right is -z.
    camera->transform().SetPositionAndRotation({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // A point straight ahead lands in the middle, which shows the turn itself is right before the
    // next check tests which side is which.
    EXPECT_NEAR(screenX({10, 0, 0}), 0.0f, 1e-5f);
    EXPECT_GT(screenX({10, 0, -5}), 0.1f);
}

TEST_F(RenderSystemTest, DrawsEachMeshAndMaterialPairOnceWithAllItsInstances) {
    const MaterialPtr red = NewMaterial("Red");
    const MaterialPtr glass = NewMaterial("Glass", true);
    const MeshPtr box = engine::Meshes::Box();
    const MeshPtr ball = engine::Meshes::Sphere();
    Piece({0, 0, 5}, box, glass);  // made first, drawn last: blending needs the solids below it
    for (int i = 0; i < 3; ++i) Piece({0, 0, 10.0f + static_cast<float>(i)}, box, red);
    for (int i = 0; i < 2; ++i) Piece({1, 0, 10.0f + static_cast<float>(i)}, box, plain);
    Piece({0, 1, 20}, ball, red);
    // This pair has no other shape, so once the ball is culled its batch must vanish rather than
    // go out with zero instances.
    Piece({0, 0, -20}, ball, plain);  // behind: no draw for this pair
    Frame();

    struct Seen {
        const engine::Mesh* mesh;
        const engine::Material* material;
        std::size_t instances;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (const auto& d : null->draws()) seen.push_back({d.mesh, d.material, d.instances});
    // Seven visible shapes become four draws. The order is part of the check: solids by nearness,
    // then the transparent box last, although it is the nearest and was made first.
    EXPECT_EQ(seen, (std::vector<Seen>{{box.get(), red.get(), 3}, {box.get(), plain.get(), 2}, {ball.get(), red.get(), 1},
                                       {box.get(), glass.get(), 1}}));
    EXPECT_EQ(renderer->drawCalls(), 4);
}

TEST_F(RenderSystemTest, SolidBatchesGoOutNearestFirst) {
    const MaterialPtr red = NewMaterial("Red");
    const MeshPtr box = engine::Meshes::Box();
    const MeshPtr ramp = engine::Meshes::Ramp();
    Piece({0, 0, 60}, box, red);
    Piece({0, 0, 30}, ramp, plain);
    Piece({0, 0, 45}, box, plain);
    // A batch is placed by its nearest member. With this box the red batch counts as 8, ahead of
    // the ramp at 30 and the plain box at 45; without it, red would count as 60 and go last.
    Piece({1, 0, 8}, box, red);  // brings the far red boxes forward with it
    Frame();
    std::vector<std::pair<const engine::Mesh*, const engine::Material*>> order;
    for (const auto& d : null->draws()) order.emplace_back(d.mesh, d.material);
    EXPECT_EQ(order, (std::vector<std::pair<const engine::Mesh*, const engine::Material*>>{
                         {box.get(), red.get()}, {ramp.get(), plain.get()}, {box.get(), plain.get()}}));
}

// How many times simpler than `finest` the drawn mesh is: 0 for `finest` itself, -1 for none of its versions.
int SimplerBy(const engine::Mesh* drawn, const engine::Mesh& finest) {
    int steps = 0;
    // Follows the simpler links by address until they run out. A mesh two links down from finest
    // gives 2.
    for (const engine::Mesh* level = &finest; level; level = level->simpler.get(), ++steps) {
        if (level == drawn) return steps;
    }
    return -1;
}

// A round shape seen small is drawn with a simpler version of itself, chosen by its widest
// side's size in pixels: by its distance, its scale and the screen's height.
TEST_F(RenderSystemTest, RoundShapesSeenSmallAreDrawnSimpler) {
    const MeshPtr ball = engine::Meshes::Sphere();
    const MeshPtr coin = engine::Meshes::Cylinder(20);
    // Doubling the screen height or the scale doubles the size in pixels, and either takes the far
    // ball from 2 to 1. The flat coin is judged by its 1.1 wide face; going by its 0.16 thickness
    // would give 4, as for the small coin at the same depth.
    const struct {
        const char* name;
        MeshPtr mesh;
        float depth;
        glm::vec3 scale;
        int screenHeight;
        int simplerBy;
    } cases[] = {
        {"near ball", ball, 5.0f, glm::vec3(1.0f), 960, 0},
        {"far ball", ball, 90.0f, glm::vec3(1.0f), 960, 2},
        {"far ball, twice the pixels", ball, 90.0f, glm::vec3(1.0f), 1920, 1},
        {"far ball, twice the size", ball, 90.0f, glm::vec3(2.0f), 960, 1},
        {"flat coin, by its face", coin, 60.0f, {1.1f, 0.16f, 1.1f}, 960, 2},
        {"small coin", coin, 60.0f, glm::vec3(0.16f), 960, 4},
    };
    // One piece serves all the cases, so the version must be chosen again on each frame as mesh,
    // distance, scale and screen change.
    MeshRenderer& piece = Piece({0, 0, 0});
    for (const auto& c : cases) {
        renderer->SetScreenSize(c.screenHeight * 9 / 16, c.screenHeight);
        piece.mesh = c.mesh;
        piece.transform().SetPosition({0, 0, c.depth});
        piece.transform().SetLocalScale(c.scale);
        Frame();
        // Stops here if nothing was drawn, since front() on an empty list is undefined.
        ASSERT_EQ(null->draws().size(), 1u) << c.name;
        EXPECT_EQ(SimplerBy(null->draws().front().mesh, *c.mesh), c.simplerBy) << c.name;
    }
}

// Past the fog's end a shape is all fog: left out only where the fog has the sky's colour.
TEST_F(RenderSystemTest, ShapesPastTheFogsEndAreLeftOutWhenTheFogIsTheSky) {
    engine::RenderSettings& settings = engine::RenderSettings::current();
    // A copy, not a reference: settings is the live object, and its old values are put back at the
    // end.
    const engine::RenderSettings before = settings;
    settings.fog = true;
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 50.0f;
    MeshRenderer& near = Piece({0, 0, 48});  // its near side is inside the fog's end
    // Past the fog's end at 50 but well within the far clip at 100, so only the fog can hide it.
    MeshRenderer& far = Piece({0, 0, 80});
    const struct {
        glm::vec4 fog;
        bool farShown;
    } cases[] = {{settings.skyColor, false}, {{0.1f, 0.2f, 0.3f, 1.0f}, true}};
    for (const auto& c : cases) {
        settings.fogColor = c.fog;
        Frame();
        EXPECT_TRUE(near.isVisible());
        EXPECT_EQ(far.isVisible(), c.farShown);
    }
    settings = before;
}

TEST_F(RenderSystemTest, RenderSettingsReachTheBackEnd) {
    engine::RenderSettings& settings = engine::RenderSettings::current();
    // Repeated calls must give the same object, otherwise values set through one reference would
    // never reach the renderer.
    EXPECT_EQ(&settings, &engine::RenderSettings::current());
    settings.fog = true;
    settings.fogStartDistance = 30.0f;
    settings.fogEndDistance = 180.0f;
    settings.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    // Differs from the fog colour in each of red, green and blue, so mixing up the two in the
    // frame setup would fail the checks.
    settings.skyColor = {0.4f, 0.5f, 0.6f, 1.0f};
    Frame();
    const engine::FrameSetup& frame = null->setup();
    EXPECT_TRUE(frame.fog);
    EXPECT_EQ(frame.fogStart, 30.0f);
    EXPECT_EQ(frame.fogEnd, 180.0f);
    EXPECT_EQ(frame.fogColor, settings.fogColor);
    EXPECT_EQ(frame.clearColor, settings.skyColor);
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
}

TEST(RenderSettings, AreThereWithoutARenderer) {
    engine::Engine engine;
    // Written through current() and read back through the engine's service, which shows both lead
    // to one object even though no render system was added.
    engine::RenderSettings::current().fog = true;
    EXPECT_TRUE(engine.Service<engine::RenderSettings>().fog);
}

// Adds two blank quads per call, so the total tells how many times overlays were asked, and
// remembers the screen size it was given. It appends to out without clearing it, leaving earlier
// quads in place.
class CountingOverlay : public engine::ScreenOverlay {
public:
    void CollectQuads(int width, int height, std::vector<engine::ScreenQuad>& out) override {
        seenSize = {width, height};
        out.push_back({});
        out.push_back({});
    }
    glm::ivec2 seenSize{0};
};

TEST_F(RenderSystemTest, OverlaysGoOutInOneScreenPassUntilRemoved) {
    CountingOverlay first, second;
    renderer->AddOverlay(first);
    renderer->AddOverlay(second);
    renderer->AddOverlay(first);  // once is enough
    Piece({0, 0, 10});
    Frame();
    // Two overlays with two quads each make 4; had the repeated add counted, there would be 6.
    EXPECT_EQ(null->screenQuads(), 4u);
    // One draw for the box and one for all the overlay quads together.
    EXPECT_EQ(null->drawCalls(), 2);
    EXPECT_EQ(first.seenSize, glm::ivec2(540, 960));

    // The renderer refers to these overlays without owning them, and they are locals that end
    // before the fixture's engine does, so they are taken out within the test.
    renderer->RemoveOverlay(first);
    renderer->RemoveOverlay(second);
    Frame();
    EXPECT_EQ(null->screenQuads(), 0u);
    EXPECT_EQ(null->drawCalls(), 1);
}

class ParticleSystemTest : public RenderSystemTest {
protected:
    // Sets a burst of 12 whose colour keeps its red, green and blue while alpha runs from 1 to 0,
    // so alpha alone tells a particle's age. The holder stands inside the camera's view.
    ParticleSystemTest() {
        GameObject& holder = engine.CreateObject("Sparks");
        holder.transform().SetPosition({0, 1, 10});
        sparks = &holder.AddComponent<engine::ParticleSystem>();
        sparks->burstCount = 12;
        sparks->minLifetime = 0.4f;
        sparks->maxLifetime = 0.5f;
        sparks->startColor = {1, 0.8f, 0.2f, 1};
        sparks->endColor = {1, 0.8f, 0.2f, 0};
    }
    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.2 seconds gives 12 frames and 0.35 gives 21.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
    }
    engine::ParticleSystem* sparks = nullptr;
};

TEST_F(ParticleSystemTest, ABurstFliesFadesAndDies) {
    Frame();
    EXPECT_TRUE(null->draws().empty());
    sparks->Play();
    // Play fills the list at once, without waiting for a frame.
    ASSERT_EQ(sparks->particles().size(), 12u);
    // Copied, because the live particles move on with each frame. Comparing by index works while
    // none has died, which the size check after the wait makes sure of.
    const std::vector<engine::ParticleSystem::Particle> start = sparks->particles();
    Seconds(0.2);
    ASSERT_EQ(sparks->particles().size(), 12u);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_GT(glm::length(sparks->particles()[i].position - start[i].position), 0.1f);
        // After 0.2 seconds a life of 0.4 is half over and one of 0.5 is two fifths over, so alpha
        // should lie between 0.5 and 0.6; the limits leave some slack.
        EXPECT_LT(sparks->particles()[i].color.a, 0.7f);
        EXPECT_GT(sparks->particles()[i].color.a, 0.3f);
    }
    ASSERT_EQ(null->draws().size(), 1u);
    EXPECT_EQ(null->draws()[0].instances, 12u);
    EXPECT_EQ(null->draws()[0].mesh, engine::Meshes::Quad().get());

    // Brings the total to 0.55 seconds, past the longest life of 0.5, so the whole burst must be
    // gone.
    Seconds(0.35);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_TRUE(null->draws().empty());
}

TEST_F(ParticleSystemTest, StopAndSwitchingOffClearTheBurst) {
    sparks->Play();
    // A second Play adds to the burst in flight instead of replacing it: 12 + 12.
    sparks->Play();
    EXPECT_EQ(sparks->particles().size(), 24u);
    sparks->Stop();
    EXPECT_FALSE(sparks->isPlaying());

    sparks->Play();
    // Switching the object off empties the burst immediately; the frame afterwards only confirms
    // that nothing is drawn.
    sparks->gameObject().SetActive(false);
    EXPECT_FALSE(sparks->isPlaying());
    Frame();
    EXPECT_TRUE(null->draws().empty());
}

TEST_F(ParticleSystemTest, PlayOnEnableBurstsEachTimeTheObjectComesOn) {
    // Set when the component is already on, so the object has to go off and on again. The burst
    // starts inside SetActive(true), before any frame.
    sparks->playOnEnable = true;
    sparks->gameObject().SetActive(false);
    sparks->gameObject().SetActive(true);
    EXPECT_EQ(sparks->particles().size(), 12u);
    Frame();
    EXPECT_EQ(null->draws().size(), 1u);
}

}  // namespace
