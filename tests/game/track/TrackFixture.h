/*
 * Builds a small track scene for the tests and gives them templates and helpers to drive it. The
 * constructor seeds the random source, marks the tutorial as done, wires the managers and
 * factories together and runs one frame, so a test begins with a started scene. The managers refer
 * to each other and share the static state of the game, so tests change settings through them and
 * then run frames. Templates are a name with an optional function that fills in the new object,
 * and the names let a test trace a copy to its source.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/DisablePreviousPatches.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/stonesGenerate.h"
#include "tests/game/support/GameFixture.h"

namespace track_test {

// The order is the theme index: Factory and ThemePatches list their members in the same order, so
// index 2 is cindervale in each of them.
inline const std::array<std::string, 4> kThemeNames = {"fernhollow", "saltmarrow", "cindervale", "wrenmoor"};

// Names of the copies tell where they came from: "<what> <index>".
inline int IndexInName(const std::string& name) { return std::stoi(name.substr(name.rfind(' ') + 1)); }

// The scene a track needs: camera, game manager with lanes and weather, revive point, the six
// factories (every template named after its factory and look), the block spawner and the
// patch manager, with the tutorial done and a seeded random source; started.
class TrackFixture : public EngineFixture {
protected:
    static constexpr std::array<float, 3> kLanes = {-6.0f, 0.0f, 6.0f};

    TrackFixture() {
        // Seed and preference come before the scene, so whatever starts in it already sees them.
        // With the tutorial at 0 the factories would make no new copies.
        engine.random().Seed(7);
        prefs.SetInt("Tutorial", 1);
        BuildScene();
        RunFrames(1);  // the scene has started, as the game scene has before a run
    }

    void BuildScene() {
        // The scope spans the whole wiring, so each reference below is set before the constructor
        // runs the first frame.
        engine::Engine::BuildScope scope(engine);

        camera = &engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();

        auto& managerObject = engine.CreateObject("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        manager->lanePositions = kLanes;
        manager->snowParticles = engine.CreateObject("Snow");
        manager->leafParticles = engine.CreateObject("Leaves");

        gameplay = &engine.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        gameplay->rePositioning = engine.CreateObject("Revive point");

        auto& registryObject = engine.CreateObject("ObjectPoolingManager");
        pools = &registryObject.AddComponent<ObjectPoolingManager>();
        pools->coinPool = Factory("coinPool", "coins");
        // Set on the coin factory alone. It makes copies even with hurdles off or a theme index
        // that has no look.
        pools->coinPool->decider = true;
        pools->redTrainPool = Factory("redTrainPool", "red");
        pools->greenTrainPool = Factory("greenTrainPool", "green");
        pools->slantTrainPool = Factory("slantTrainPool", "slant");
        pools->smallBarigadePool = Factory("smallBarigadePool", "small");
        pools->largeBarigadePool = Factory("largeBarigadePool", "large");

        blocks = &engine.CreateObject("BlockManager").AddComponent<BlockManager>();
        blocks->firstBlock = Named("first block");
        blocks->blockPrefabs = {Named("block")};

        platforms = &engine.CreateObject("PlatformManager").AddComponent<PlatformManager>();
        manager->platFormManager = platforms;
        // Templates only: no connection exists in the scene until the manager places one.
        for (int i = 0; i < 9; ++i) platforms->connectionPatch.push_back(Connection(i));
        platforms->tutPath = Patch("tutorial", 0);
        for (auto* textures : {&platforms->patchesTexture, &platforms->patchesEndTexture}) {
            for (int i = 0; i < 2; ++i) textures->push_back(Texture("theme texture " + std::to_string(i)));
        }
        for (int i = 0; i < 3; ++i) platforms->wrenmoorTextures.push_back(Texture("wrenmoor texture " + std::to_string(i)));
    }

    // A factory whose every look holds two templates, "<what> <look> <i>", made switched off
    // so that only whoever places a copy shows it.
    engine::Ref<ObjectPooling> Factory(const std::string& name, const std::string& what) {
        auto& object = engine.CreateObject(name);
        // Off the origin, so a test can tell a copy placed at the world origin from one left at
        // its factory.
        object.transform().SetPosition({5.0f, 5.0f, 5.0f});
        auto& pool = object.AddComponent<ObjectPooling>();
        // Must follow the order of kThemeNames, as the counter below picks the name for each list.
        const auto looks = {&pool.Fernhollow, &pool.Saltmarrow, &pool.Cindervale, &pool.WrenmoorHurdles};
        int look = 0;
        for (auto* templates : looks) {
            for (int i = 0; i < 2; ++i) templates->push_back(Hidden(what + " " + kThemeNames[look] + " " + std::to_string(i)));
            ++look;
        }
        // Coin sets are named without a theme, as in "coins set 0", since they look the same in
        // each.
        for (int i = 0; i < 2; ++i) pool.coins.push_back(Hidden(what + " set " + std::to_string(i)));
        pool.Uppercoins = Named("upper coin");
        return pool;
    }

    // No build function: the copy is a bare object that has nothing but its name.
    static engine::Template Named(std::string name) { return {std::move(name), nullptr}; }
    static engine::Template Hidden(std::string name) {
        // Switching the copy off while it is built means that a test finding it active knows that
        // someone turned it on.
        return {std::move(name), [](engine::GameObject& root) { root.SetActive(false); }};
    }

    static engine::TexturePtr Texture(std::string name) {
        auto texture = std::make_shared<engine::Texture>();
        texture->name = std::move(name);
        return texture;
    }

    // Every index has its own length, 130 for index 3, so patches joined by the wrong length end
    // up at visibly wrong distances.
    static float PatchLength(int index) { return 100.0f + 10.0f * static_cast<float>(index); }

    // A theme patch "<theme> <index>", PatchLength(index) long; cindervale and wrenmoor carry
    // stones: the starting ones shown, the end ones hidden, as authored.
    static engine::Template Patch(const std::string& theme, int index) {
        const bool stones = theme == "cindervale" || theme == "wrenmoor";
        // Index and stones are captured by value because the function runs later, whenever the
        // template is instantiated.
        return {theme + " " + std::to_string(index), [index, stones](engine::GameObject& root) {
                    auto& e = root.engine();
                    // The end of the patch as a local offset, so it follows wherever the patch is
                    // placed.
                    e.CreateObject("Spwan Point", &root.transform()).transform().SetLocalPosition({0, 0, PatchLength(index)});
                    if (!stones) return;
                    auto& decoration = root.AddComponent<stonesGenerate>();
                    decoration.startingStones = e.CreateObject("Starting stones", &root.transform());
                    decoration.endStones = e.CreateObject("End stones", &root.transform());
                    decoration.endStones->SetActive(false);
                }};
    }

    static std::vector<engine::Template> Patches(int theme, int count) {
        std::vector<engine::Template> patches;
        for (int i = 0; i < count; ++i) patches.push_back(Patch(kThemeNames[theme], i));
        return patches;
    }

    // Hands out the manager's own list, not a copy, so a test can fill or change it in place. The
    // index is not checked and must be 0 to 3.
    std::vector<engine::Template>& ThemePatches(int theme) {
        const std::array lists = {&platforms->fernhollowPatches, &platforms->saltmarrowPatches,
                                  &platforms->cindervalePatches, &platforms->wrenmoorPatches};
        return *lists[theme];
    }

    static constexpr float kConnectionLength = 50.0f;
    static constexpr float kTriggerZ = 10.0f;

    // A connection "connection <i>": two tagged pieces sharing one material, the end 50 ahead,
    // and the theme-switch trigger 10 in.
    engine::Template Connection(int i) {
        // The captured pointer keeps the material alive and shared: a texture set through one
        // piece shows on both pieces of every connection.
        return {"connection " + std::to_string(i), [material = connectionMaterial](engine::GameObject& root) {
                    auto& e = root.engine();
                    e.CreateObject("Spwan Pointx", &root.transform()).transform().SetLocalPosition({0, 0, kConnectionLength});
                    for (const char* tag : {"ConnctionStarter", "ConnectionEnd"}) {
                        auto& piece = e.CreateObject(tag, &root.transform());
                        // The tag doubles as the object's name, so the pieces can be found either
                        // way.
                        piece.SetTag(tag);
                        piece.AddComponent<engine::MeshRenderer>().material = material;
                    }
                    auto& trigger = e.CreateObject("Trigger", &root.transform());
                    trigger.transform().SetLocalPosition({0, 0, kTriggerZ});
                    auto& box = trigger.AddComponent<engine::BoxCollider>();
                    // Far wider than the 12 between the outer lanes, so a body sets it off
                    // whichever lane it is in.
                    box.SetSize({30, 30, 2});
                    box.SetTrigger(true);
                    trigger.AddComponent<DisablePreviousPatches>();
                }};
    }

    // A block "<name>" with the three lanes given, and the coin component when asked.
    static engine::Template Block(std::string name, std::vector<ItemType> left, std::vector<ItemType> center,
                                  std::vector<ItemType> right, bool coins = false) {
        // Copies the lanes into the template, which can then be instantiated repeatedly after the
        // arguments are gone.
        return {std::move(name), [=](engine::GameObject& root) {
                    auto& block = root.AddComponent<BlockScript>();
                    block.leftLaneItem = left;
                    block.centerLaneItem = center;
                    block.rightLaneItem = right;
                    if (coins) root.AddComponent<GenerateCoinsInBlock>();
                }};
    }

    // Something that sets off triggers: a small box on a body, with a tag.
    engine::GameObject& Body(const std::string& tag, const glm::vec3& at) {
        // The tag also names the object. The collider and the rigid body are both added so that
        // physics reports the body to trigger boxes.
        auto& body = engine.CreateObject(tag);
        body.SetTag(tag);
        body.transform().SetPosition(at);
        body.AddComponent<engine::BoxCollider>();
        body.AddComponent<engine::Rigidbody>();
        return body;
    }
    // Moves a body and lets physics see it there.
    void MoveTo(engine::GameObject& body, const glm::vec3& at) {
        // The position is set directly, with no movement between, so triggers on the way are not
        // met. The frames after it give physics time to report the overlap at the new place.
        body.transform().SetPosition(at);
        RunFrames(3);
    }

    // The copies a factory has made so far.
    static std::vector<engine::GameObject*> Made(const engine::Ref<ObjectPooling>& pool) {
        // Lists the factory's present children, switched off ones included, in child order. The
        // pointers do not own the objects, so use them before anything is destroyed.
        std::vector<engine::GameObject*> made;
        for (auto* child : pool->transform().children()) made.push_back(&child->gameObject());
        return made;
    }

    void StartTheme(int theme) {
        // Goes through the manager's own test mode to choose the theme; both fields must be set
        // before the start call, which reads them.
        platforms->isTestMode_Patch = true;
        platforms->test_PatchIndex = theme;
        platforms->gameStartFunction();
    }

    // The connection patch the newest connection pieces belong to.
    std::string NewestConnection() const {
        // Before the first connection is placed there is no starter piece to ask. Afterwards the
        // piece is a direct child of its connection, so its parent carries the name.
        if (!platforms->connectionStarter) return "";
        return platforms->connectionStarter->transform().parent()->gameObject().name();
    }

    static const engine::TexturePtr& TextureOf(const engine::Ref<engine::GameObject>& piece) {
        // A reference into the piece's material, not a copy: it shows later texture changes, but
        // the piece and its material must outlive it.
        return piece->GetComponent<engine::MeshRenderer>()->material->mainTexture;
    }

    // Initialised here and so ready before the constructor body runs, which matters because the
    // connection templates capture it while the scene is built.
    engine::MaterialPtr connectionMaterial = std::make_shared<engine::Material>();
    // The engine owns the objects and components behind these pointers. BuildScene fills them in
    // before any test body runs.
    engine::GameObject* camera = nullptr;
    GameManager* manager = nullptr;
    GamePlayManager* gameplay = nullptr;
    ObjectPoolingManager* pools = nullptr;
    BlockManager* blocks = nullptr;
    PlatformManager* platforms = nullptr;
};

}  // namespace track_test
