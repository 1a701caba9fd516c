/*
 * Builds the scene side of the ads from the data table and registers the engine side as a service.
 * BuildAdsManager makes one manager object and hangs an adapter under it for each ad slot, then
 * files references to the adapters in the manager's lists. AddHouseAds creates the mediation
 * system and the presenter that draws for it, and ties the two together.
 */
#include "content/ads/AdsSetup.h"

#include <memory>
#include <string>

#include "content/ads/HouseAdPresenter.h"
#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "game/services/IronSourceMethods.h"

namespace content {
namespace {

// The adapter sits on a child object of its own under the manager, and the reference returned is
// what the manager's lists keep.
engine::Ref<BaseAdNetwork> AddAdapter(engine::Engine& engine, engine::GameObject& manager, const std::string& appKey,
                                      eGameStates state, eAdsType type, int priority) {
    engine::GameObject& holder = engine.CreateObject("IronSource " + AdsManager::GetAdTypeName(type) + " " +
                                                         AdsManager::GetGameStateName(state),
                                                     &manager.transform());
    auto& adapter = holder.AddComponent<IronSourceMethods>();
    adapter.configuration.showThisAdAt = state;
    adapter.configuration.adNetworkType = eAdsNetworkType::CROSSPROMO;  // house ads promote the game itself
    adapter.configuration.adType = type;
    adapter.configuration.adPriority = priority;
    // One key serves all three platforms, so the adapter carries the same id whichever field is
    // read.
    adapter.androidID = appKey;
    adapter.iOSID = appKey;
    adapter.WP8ID = appKey;
    return engine::Ref<BaseAdNetwork>(adapter);
}

}  // namespace

void BuildAdsManager(engine::Engine& engine) {
    const AdsData& data = Tables().ads;
    const engine::Engine::BuildScope scope(engine);
    engine::GameObject& object = engine.CreateObject("AdsManager");
    auto& manager = object.AddComponent<AdsManager>();
    manager.showDebugLogs = data.debugLogs;
    manager.bannerAdPosition = data.bannerPosition;
    manager.androidBannerAds.push_back(AddAdapter(engine, object, data.appKey, eGameStates::MAINMENU, eAdsType::BANNER, 0));
    // The video shares this list with the interstitials and is told apart by its adType and its
    // state.
    manager.androidInterstitialAds = {
        AddAdapter(engine, object, data.appKey, eGameStates::INCENTIVE, eAdsType::VIDEO, 0),
        AddAdapter(engine, object, data.appKey, eGameStates::MAINMENU, eAdsType::INTERSTITIAL, 1),
        AddAdapter(engine, object, data.appKey, eGameStates::GAMEOVER, eAdsType::INTERSTITIAL, 1),
    };
}

engine::HouseAdMediation& AddHouseAds(engine::Engine& engine, const engine::HouseAdSettings& settings, bool veiled) {
    auto& sdk = engine.AddSystem(std::make_unique<engine::HouseAdMediation>(engine.time(), settings));
    engine.Provide<engine::AdMediation>(sdk);
    // The presenter needs a reference to the mediation, so the mediation is made first and gets
    // its presenter afterwards. The engine takes ownership of both.
    sdk.SetPresenter(&engine.AddSystem(std::make_unique<HouseAdPresenter>(engine, sdk, veiled)));
    return sdk;
}

}  // namespace content
