/*
 * Turns three lists of lane slots into hurdles on the track. Start shuffles the lists first and
 * then walks them lane by lane, taking each hurdle from a factory of ObjectPoolingManager and
 * moving it to its slot. Static flags of PlatformManager decide whether hurdles appear at all and
 * how far from the block's origin the slots begin. A repeating check removes the block when the
 * camera is past its last slot.
 */
#include "game/track/BlockScript.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"
#include "game/track/PlatformManager.h"

void BlockScript::Start() {
    SwapLanes();
    PopulateBlocks();
    InvokeRepeating(&BlockScript::LeaveOncePassed, 1.0f, 2.2f);
}

// The hurdles and coins it placed live on their own, so a passed block has no more to do.
void BlockScript::LeaveOncePassed() {
    const auto camera = engine::Camera::main();
    // A pending wait is what ends the long gap for later blocks, so the block stays until it has
    // run.
    if (!camera || IsInvoking(&BlockScript::wait)) return;
    const std::size_t slots = std::max({leftLaneItem.size(), centerLaneItem.size(), rightLaneItem.size()});
    // A block at z 200 with a gap of 10 and three slots of 25 ends at 285. The longest lane
    // counts.
    const float end = transform().position().z + initialTrainGap + trainLength * static_cast<float>(slots);
    if (camera->transform().position().z > end) engine::Destroy(gameObject());
}

// One of the two swaps is made every time, so the left list always moves to another lane. This
// must come before the columns are filled, as they read the swapped lists.
void BlockScript::SwapLanes() {
    if (engine::Random::Range(0, 1) == 1) {
        std::swap(leftLaneItem, centerLaneItem);
    } else {
        std::swap(leftLaneItem, rightLaneItem);
    }
}

void BlockScript::PopulateBlocks() {
    PopulateAColumn(leftLaneItem, 0);
    PopulateAColumn(centerLaneItem, 1);
    PopulateAColumn(rightLaneItem, 2);
}

void BlockScript::PopulateAColumn(const std::vector<ItemType>& data, int lanePos) {
    currentTrainType = "";
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int slot = static_cast<int>(i);
        // Neighbouring trains share a colour and anything else ends the row: in Train, Train,
        // None, Train the last one draws its colour anew.
        if (data[i] != ItemType::Train) currentTrainType = "";
        switch (data[i]) {
            case ItemType::Train: CreateTrain(slot, lanePos); break;
            case ItemType::SlantTrain: CreateSlantTrain(slot, lanePos); break;
            case ItemType::Barigade: CreateBarigade(slot, lanePos); break;
            case ItemType::None:
            case ItemType::NewRocks: break;
        }
    }
}

void BlockScript::CreateTrain(int i, int lanePos) {
    // The gap is set even when hurdles are off, because the coins and the block's end are measured
    // from it too.
    if (PlatformManager::initialTrainGapChanger) {
        initialTrainGap = 100.0f;
        Invoke(&BlockScript::wait, 2.0f);
    } else {
        initialTrainGap = 10.0f;
    }
    // With hurdles off a factory hands back the object it made last, and placing that would pull a
    // standing hurdle out of its slot.
    if (!PlatformManager::notGenerateHurdles) return;
    auto& pools = *ObjectPoolingManager::instance;
    engine::Ref<engine::GameObject> car;
    if (currentTrainType.empty()) {
        const bool red = engine::Random::Range(0, 1) == 0;
        car = red ? pools.redTrainPool->GetObject() : pools.greenTrainPool->GetObject();
        currentTrainType = red ? "Red" : "Green";
    } else {
        car = currentTrainType == "Red" ? pools.redTrainPool->GetObject() : pools.greenTrainPool->GetObject();
    }
    PlaceInSlot(car, i, lanePos);
}

void BlockScript::CreateSlantTrain(int i, int lanePos) {
    if (!PlatformManager::notGenerateHurdles) return;
    PlaceInSlot(ObjectPoolingManager::instance->slantTrainPool->GetObject(), i, lanePos);
}

void BlockScript::CreateBarigade(int i, int lanePos) {
    if (!PlatformManager::notGenerateHurdles) return;
    auto& pools = *ObjectPoolingManager::instance;
    // One kind across a row: a runner changing lanes at a row is never asked to jump in one
    // lane and roll in the next.
    const auto [row, drawn] = smallRow_.try_emplace(i, false);
    // An entry is new only for the first lane with a barricade in this slot; the other lanes reuse
    // its draw.
    if (drawn) row->second = engine::Random::value() < 0.5f;
    auto& pool = row->second ? pools.smallBarigadePool : pools.largeBarigadePool;
    PlaceInSlot(pool->GetObject(), i, lanePos);
}

void BlockScript::PlaceInSlot(const engine::Ref<engine::GameObject>& hurdle, int i, int lanePos) {
    if (!hurdle) return;
    const glm::vec3 block = transform().position();
    const float x = GameManager::Instance()->lanePositions.at(static_cast<std::size_t>(lanePos));
    // With a gap of 100 and slots of 25, slot 2 lies 150 beyond the block's origin.
    hurdle->transform().SetPosition({x + block.x, block.y, block.z + initialTrainGap + trainLength * static_cast<float>(i)});
    hurdle->SetActive(true);
}

// The flag is shared, so one block's call gives trains created afterwards the gap of 10.
void BlockScript::wait() { PlatformManager::initialTrainGapChanger = false; }
