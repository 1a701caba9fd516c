#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"

// Streams the track: theme runs of patches placed one per second ahead of the runner,
// each closed by a connection patch whose trigger starts the next run; the tutorial
// track instead until the tutorial is done.
class PlatformManager : public engine::Behaviour {
public:
    static engine::Ref<PlatformManager> instance;
    // Read by the blocks and hurdle factories while they build the newest patch.
    static int whichHurdleGenerate;       // the active theme, 0 to 3
    static bool initialTrainGapChanger;   // the first trains of a run still get the long gap
    static bool notGenerateHurdles;       // blocks and theme factories may place hurdles

    // The patches of the current theme run in placement order.
    std::vector<engine::Ref<engine::GameObject>> platformArrayList;
    std::vector<engine::Template> fernhollowPatches;
    std::vector<engine::Template> saltmarrowPatches;
    std::vector<engine::Template> cindervalePatches;
    std::vector<engine::Template> wrenmoorPatches;
    std::vector<engine::Template> connectionPatch;  // used in turn, 0 to 8
    engine::Template tutPath;
    std::vector<engine::TexturePtr> patchesTexture;     // first connection piece after themes 0, 1
    std::vector<engine::TexturePtr> patchesEndTexture;  // last connection piece before themes 0, 1
    std::vector<engine::TexturePtr> wrenmoorTextures;   // three variants next to themes 2 and 3
    engine::Ref<engine::GameObject> connectionStarter;
    engine::Ref<engine::GameObject> connectionEnd;
    int randomValue = 0;     // template index of the starting patch of a theme 2 or 3 run
    int bridgeVariable = 0;  // index of the next connection patch
    // Until a run has placed this many theme patches it places obstacle-block patches only,
    // so it starts gentle.
    int fixedSpotPatchesFrom = 0;
    bool isTestMode_Patch = false;
    int test_PatchIndex = 0;

    // For whoever follows the track being laid, such as a run's report.
    engine::Event<int> themeRunStarted;  // with the theme
    engine::Event<> themePatchPlaced;
    engine::Event<int> connectionPlaced;  // with its index in connectionPatch

    // Starts placing the track (the tutorial track, or the first theme run).
    void gameStartFunction();
    // Ends the current theme run and starts the next.
    void Coroutine();
    void ChangePatchTexture();
    void wait();

    // Where the next patch goes.
    const glm::vec3& spawnPoint() const { return spawnPoint_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Coroutine GenerateInitialPlatforms();
    void PlaceConnectionPatch(int theme, const engine::Ref<engine::GameObject>& lastPatch, int lastIndex);
    const std::vector<engine::Template>* PatchesOf(int theme) const;
    engine::GameObject& Place(const engine::Template& patch);
    void ShowParticlesOf(int theme) const;
    static int StartingPatchIndex(int theme, int count);

    glm::vec3 spawnPoint_{0.0f};
    int patchesPlaced_ = 0;  // theme patches of this run
};
