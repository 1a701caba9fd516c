/*
 * Lays the track from a coroutine that picks a theme, places patches one second apart and closes
 * the run with a connection patch. spawnPoint_ links the pieces, since each one placed supplies
 * the position of the next. The static theme and hurdle flag steer the blocks and factories, so
 * they are set before the patch and its block are created. Coroutine() clears the finished run and
 * starts another, and half a second later the far end of the connection gets the new theme's look.
 */
#include "game/track/PlatformManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/support/OptionalObjects.h"
#include "game/track/BlockManager.h"
#include "game/track/stonesGenerate.h"

engine::Ref<PlatformManager> PlatformManager::instance;
int PlatformManager::whichHurdleGenerate = 0;
bool PlatformManager::initialTrainGapChanger = true;
bool PlatformManager::notGenerateHurdles = true;

namespace {

constexpr int kFernhollow = 0;
constexpr int kSaltmarrow = 1;

bool HasStones(int theme) { return theme == 2 || theme == 3; }

// Null for an index out of range, which TexturePiece takes as leaving the piece unchanged.
template <class T>
const T* At(const std::vector<T>& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

// The child must exist in the patch, as the lookup result is used directly.
glm::vec3 ChildPosition(const engine::GameObject& patch, std::string_view child) {
    return patch.FindChild(child)->transform().position();
}

// The piece gets a material of its own: the templates share theirs, and only this piece
// should change its look.
void TexturePiece(const engine::Ref<engine::GameObject>& piece, const engine::TexturePtr* texture) {
    if (!piece || !texture) return;
    auto renderer = piece->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer) return;
    renderer->material = renderer->material ? std::make_shared<engine::Material>(*renderer->material)
                                            : std::make_shared<engine::Material>();
    renderer->material->mainTexture = *texture;
}

// Removing the tag lets the next search find the next connection's piece even while this one is
// still in the scene.
engine::Ref<engine::GameObject> TakeTagged(std::string_view tag) {
    auto found = engine::FindWithTag(tag);
    if (found) found->SetTag("Untagged");
    return found;
}

}  // namespace

void PlatformManager::Awake() { instance = this; }

// Statics outlive the object, and blocks of an earlier run may have changed them, so each new
// manager sets them back.
void PlatformManager::Start() {
    notGenerateHurdles = true;
    initialTrainGapChanger = true;
}

void PlatformManager::gameStartFunction() { StartCoroutine(GenerateInitialPlatforms()); }

// spawnPoint_ and patchesPlaced_ are kept, so the next run continues behind the connection patch
// and the patch numbers go on rising.
void PlatformManager::Coroutine() {
    for (auto& patch : platformArrayList) {
        if (!patch) continue;
        patch->SetActive(false);
        engine::Destroy(*patch);
    }
    platformArrayList.clear();
    StartCoroutine(GenerateInitialPlatforms());
    // The delay lets the new run set its theme and starting patch, which the texture choice reads.
    Invoke(&PlatformManager::wait, 0.5f);
}

void PlatformManager::wait() { ChangePatchTexture(); }

void PlatformManager::ChangePatchTexture() {
    switch (whichHurdleGenerate) {
        case kFernhollow:
        case kSaltmarrow: TexturePiece(connectionEnd, At(patchesEndTexture, whichHurdleGenerate)); break;
        case 2:
        case 3: TexturePiece(connectionEnd, At(wrenmoorTextures, randomValue)); break;
        default: break;
    }
}

const std::vector<engine::Template>* PlatformManager::PatchesOf(int theme) const {
    switch (theme) {
        case 0: return &fernhollowPatches;
        case 1: return &saltmarrowPatches;
        case 2: return &cindervalePatches;
        case 3: return &wrenmoorPatches;
        default: return nullptr;
    }
}

// Leaves spawnPoint_ alone; the caller has to advance it from the new piece before placing
// another.
engine::GameObject& PlatformManager::Place(const engine::Template& patch) {
    return engine::Instantiate(patch, spawnPoint_);
}

// Themes 2 and 3 match neither, so both effects go off.
void PlatformManager::ShowParticlesOf(int theme) const {
    auto manager = GameManager::Instance();
    if (!manager) return;
    SetActiveIfSet(manager->snowParticles, theme == kFernhollow);
    SetActiveIfSet(manager->leafParticles, theme == kSaltmarrow);
}

int PlatformManager::StartingPatchIndex(int theme, int count) {
    // Only the first three templates of a theme are gentle enough to start on; fernhollow's
    // first one is left out. A theme with fewer templates starts on what it has.
    const int last = std::min(2, count - 1);
    // Ten fernhollow templates give a start of 1 or 2; two leave only index 1.
    const int first = std::min(theme == kFernhollow ? 1 : 0, last);
    return engine::Random::Range(first, last);
}

engine::Coroutine PlatformManager::GenerateInitialPlatforms() {
    if (engine::PlayerPrefs::GetInt("Tutorial") != 1) {
        auto& track = Place(tutPath);
        spawnPoint_ = ChildPosition(track, "Spwan Point");
        co_return;
    }

    const int choice = isTestMode_Patch ? test_PatchIndex : engine::Random::Range(0, 4);
    // Both 3 and 4 lead to theme 3, so it has two of the five draws.
    const int theme = choice == 4 ? 3 : choice;
    ShowParticlesOf(theme);
    whichHurdleGenerate = theme;
    const auto* patches = PatchesOf(theme);
    if (!patches) co_return;

    themeRunStarted.Invoke(theme);
    const int count = static_cast<int>(patches->size());
    // Nine templates make a run of four patches. With fewer than two the loop is skipped, and no
    // connection patch follows.
    const int runLength = count / 2;
    for (int k = 0; k < runLength; ++k) {
        const int patchOfRun = patchesPlaced_++;
        const int blockPatches = std::min(HasStones(theme) ? 6 : 4, count);
        // With ten fernhollow templates, early patches draw from 0 to 3 and later ones from 0 to
        // 9.
        const int choices = patchOfRun < fixedSpotPatchesFrom ? blockPatches : count;
        const int e = k == 0 ? StartingPatchIndex(theme, count) : engine::Random::Range(0, choices - 1);
        if (k == 0 && HasStones(theme)) randomValue = e;
        // Indexes from blockPatches on are patches with fixed spots of their own, so the block
        // placed there must add no hurdles. With a limit of 4, index 3 allows them and index 4
        // does not.
        notGenerateHurdles = e < blockPatches;

        auto& patch = Place(patches->at(static_cast<std::size_t>(e)));
        if (k == 0 && HasStones(theme)) {
            if (auto stones = patch.GetComponent<stonesGenerate>()) SetActiveIfSet(stones->endStones, true);
        }
        spawnPoint_ = ChildPosition(patch, "Spwan Point");
        const engine::Ref<engine::GameObject> placed(patch);  // the wait may outlive the patch
        // Coroutine() may empty the list while this run waits, so k is capped to keep the insert
        // position valid.
        const auto at = std::min(static_cast<std::size_t>(k), platformArrayList.size());
        platformArrayList.insert(platformArrayList.begin() + static_cast<std::ptrdiff_t>(at), placed);
        if (BlockManager::instance) BlockManager::instance->GenerateBlock(patch.transform().position(), patchOfRun);
        themePatchPlaced.Invoke();

        co_await engine::WaitForSeconds(1.0);

        // The last patch also gets its full second before the connection patch follows.
        if (k == runLength - 1) PlaceConnectionPatch(theme, placed, e);
    }
}

void PlatformManager::PlaceConnectionPatch(int theme, const engine::Ref<engine::GameObject>& lastPatch,
                                           int lastIndex) {
    if (HasStones(theme) && lastPatch) {
        if (auto stones = lastPatch->GetComponent<stonesGenerate>()) SetActiveIfSet(stones->startingStones, true);
    }
    const auto* bridge = At(connectionPatch, bridgeVariable);
    if (!bridge) {
        engine::Log::Error("PlatformManager: no connection patch " + std::to_string(bridgeVariable));
        return;
    }
    auto& connection = Place(*bridge);
    connectionPlaced.Invoke(bridgeVariable);
    // Advanced only after listeners were told the index just used. With nine connection patches, 8
    // is followed by 0.
    bridgeVariable = bridgeVariable + 1 < static_cast<int>(connectionPatch.size()) ? bridgeVariable + 1 : 0;
    spawnPoint_ = ChildPosition(connection, "Spwan Pointx");

    connectionStarter = TakeTagged("ConnctionStarter");
    connectionEnd = TakeTagged("ConnectionEnd");
    if (HasStones(theme)) {
        // There are three variants, so a last patch with index 5 uses the third.
        TexturePiece(connectionStarter, At(wrenmoorTextures, std::min(lastIndex, 2)));
    } else {
        TexturePiece(connectionStarter, At(patchesTexture, theme));
    }
}
