/*
 * Gathers the ad state held by AdsManager, the engine's ad service and GameManager into JSON
 * values for a report.
 */
#include "harness/AdsReport.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/HouseAdMediation.h"
#include "game/flow/GameManager.h"
#include "game/services/AdsManager.h"

namespace app {

nlohmann::json AdsReport() {
    // Starting from an explicit array gives [] when no ad was shown; a default json value would be
    // null.
    nlohmann::json shown = nlohmann::json::array();
    for (const AdsManager::ShownAd& ad : AdsManager::shownAds()) {
        shown.push_back({{"state", std::string(ToString(ad.state))},
                         {"type", AdsManager::GetAdTypeName(ad.type)},
                         {"network", AdsManager::GetAdNetworkName(ad.network)},
                         {"rewarded", ad.rewarded}});
    }
    return shown;
}

nlohmann::json BannerReport(const engine::Engine& engine) {
    // The service may be absent: shown is then false and position falls back to BOTTOM, while the
    // network still comes from AdsManager.
    const auto* sdk = engine.TryService<engine::HouseAdMediation>();
    return {{"shown", sdk != nullptr && sdk->bannerShowing()},
            {"position", sdk && sdk->bannerPosition() == engine::AdBannerPosition::Top ? "TOP" : "BOTTOM"},
            {"network", AdsManager::GetAdNetworkName(AdsManager::activeBannerAd())}};
}

nlohmann::json RewardModeReport() { return GameManager::CURRMODE; }

}  // namespace app
