/*
 * Carries the ad manager's values and the house-ad SDK's settings together, so one read yields
 * both.
 */
#pragma once

#include <string>

#include "engine/platform/HouseAdMediation.h"
#include "game/services/AdsManager.h"

namespace content {

// The ad set-up from content/data/ads.json.
struct AdsData {
    std::string appKey;
    bool debugLogs = false;
    eBannerAdPosition bannerPosition = eBannerAdPosition::BOTTOM;
    engine::HouseAdSettings settings;
};

AdsData ReadAdsData();

}  // namespace content
