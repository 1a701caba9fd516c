/*
 * Reads the ad configuration into one structure and checks it on the way, so a bad value throws
 * and the caller gets no partly filled result.
 */
#include "content/data/Ads.h"

#include <stdexcept>

#include "content/data/DataFiles.h"

namespace content {

AdsData ReadAdsData() {
    AdsData ads;
    ReadData("ads.json", [&](const nlohmann::json& data) {
        ads.appKey = data.at("appKey").get<std::string>();
        if (ads.appKey.empty()) throw std::runtime_error("appKey must not be empty");
        ads.debugLogs = data.at("debugLogs").get<bool>();
        const std::string position = data.at("bannerPosition").get<std::string>();
        if (position != "TOP" && position != "BOTTOM") throw std::runtime_error("bannerPosition must be TOP or BOTTOM");
        // Other spellings were refused above, so whatever is not TOP must be BOTTOM.
        ads.bannerPosition = position == "TOP" ? eBannerAdPosition::TOP : eBannerAdPosition::BOTTOM;
        std::string error;
        // Each name serves both as the JSON key and as the setting's name for Set, which explains
        // a refusal in error; that text becomes the exception's message.
        for (const char* name : {"fill", "delay", "banner_fail", "video"}) {
            if (!ads.settings.Set(name, data.at(name).get<double>(), error)) throw std::runtime_error(error);
        }
        ads.settings.interstitialCloseDelay = data.at("interstitialCloseDelay").get<double>();
        if (!(ads.settings.interstitialCloseDelay >= 0.0 && ads.settings.interstitialCloseDelay <= 60.0)) {
            throw std::runtime_error("interstitialCloseDelay must be between 0 and 60 seconds");
        }
        ads.settings.seed = data.at("seed").get<std::uint64_t>();
    });
    return ads;
}

}  // namespace content
