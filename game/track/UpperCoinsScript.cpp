#include "game/track/UpperCoinsScript.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"

using engine::Ref;

engine::Ref<UpperCoinsScript> UpperCoinsScript::instance;

namespace {

constexpr float kTrailStartAhead = 100.0f;
constexpr int kCoinsPerLane = 10;
// About 30 coins for every second of flight, one laid per frame.
constexpr float kCoinsPerSecond = 30.0f;

}  // namespace

void UpperCoinsScript::Start() { flytime = PlayerPowerManager::PowerDuration("Flying"); }

engine::Coroutine UpperCoinsScript::CreateJetpackCoins() {
    // The sequence belongs to the power-up manager, so this trail may go before it does.
    const Ref<UpperCoinsScript> self = this;
    const Ref<GameManager> manager = GameManager::Instance();
    const Ref<PlayerScript> runner = PlayerScript::instance;
    const int length = static_cast<int>(flytime + std::floor(flytime * kCoinsPerSecond));
    manager->numberOfUpperCoins = length;
    float x = manager->lanePositions.at(static_cast<std::size_t>(runner->currentLane));
    float z = runner->transform().position().z + kTrailStartAhead;
    for (int count = 0; count < length;) {
        if (!self || !PlayerPowerManager::instance || !PlayerPowerManager::instance->isJetpackEnabled) co_return;
        ++count;
        if (count % kCoinsPerLane == 0) x = getCoinXPos(x);
        z += manager->gapBetweenCoins;
        const Ref<engine::GameObject> coin = ObjectPoolingManager::instance->coinPool->UpperCoinsGeneratorFunction();
        UpperCoinList.push_back(coin);
        coin->transform().SetPosition({x, manager->jetPackHeight, z});
        coin->SetActive(true);
        co_await engine::WaitForSeconds(0.01);
    }
}

float UpperCoinsScript::getCoinXPos(float pos) {
    const auto& lanes = GameManager::Instance()->lanePositions;
    // Out of the middle lane to a random side; from a side back to the middle.
    if (pos == 0.0f) return engine::Random::Range(0, 1) == 0 ? lanes[0] : lanes[2];
    return lanes[1];
}

void UpperCoinsScript::ResetCoins() { Invoke(&UpperCoinsScript::Reset, 0.5f); }

void UpperCoinsScript::Reset() {
    for (const Ref<engine::GameObject>& coin : UpperCoinList) {
        if (!coin) continue;
        coin->SetActive(false);
        // A switched-off coin never comes back; without this every flight would leave a few
        // hundred idle objects behind for the rest of the run.
        engine::Destroy(*coin);
    }
    UpperCoinList.clear();
}
