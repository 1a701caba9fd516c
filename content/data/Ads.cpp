/*
 * Turns the ad table into AdsData, checking each field as it is read, so the first mistake throws
 * and no half-filled result gets out.
 */
#include "content/data/Ads.h"

#include <cstdint>
#include <limits>

namespace content {

AdsData ReadAds(const DataField& table) {
    AdsData ads;
    ads.appKey = table["appKey"].Text(1, 200);
    ads.debugLogs = table["debugLogs"].Bool();
    ads.bannerPosition =
        table["bannerPosition"].OneOf<eBannerAdPosition>({{"TOP", eBannerAdPosition::TOP}, {"BOTTOM", eBannerAdPosition::BOTTOM}});
    // Each name is both the table's key and the name Set knows the setting by.
    for (const char* name : {"fill", "delay", "banner_fail", "video"}) {
        std::string error;
        // The settings know their own ranges, the same as for --ads.
        if (!ads.settings.Set(name, table[name].Number(), error)) throw DataError(error);
    }
    ads.settings.interstitialCloseDelay = table["interstitialCloseDelay"].Number(0.0, 60.0);
    // Whole returns a signed number, so the seed stops at the signed maximum and the cast keeps
    // its value.
    ads.settings.seed = static_cast<std::uint64_t>(table["seed"].Whole(0, std::numeric_limits<std::int64_t>::max()));
    return ads;
}

}  // namespace content
