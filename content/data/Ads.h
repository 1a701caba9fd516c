/*
 * Carries the checked ad settings from the data table to the code that sets up the ads; ReadAds
 * fills in every field.
 */
#pragma once

#include <string>

#include "content/data/DataField.h"
#include "engine/platform/HouseAdMediation.h"
#include "game/services/AdsManager.h"

namespace content {

// The ad set-up of content/data/ads.json.
struct AdsData {
    std::string appKey;
    bool debugLogs = false;
    eBannerAdPosition bannerPosition = eBannerAdPosition::BOTTOM;
    engine::HouseAdSettings settings;
};

AdsData ReadAds(const DataField& table);

}  // namespace content
