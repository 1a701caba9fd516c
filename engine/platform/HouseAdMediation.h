#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/AdMediation.h"

namespace engine {

// How the house ads behave; read from the game's data and the --ads flag.
struct HouseAdSettings {
    double fill = 1.0;                    // share of loads that find an ad, 0 to 1
    double loadDelay = 0.5;               // real seconds from a load request to its answer
    bool bannerFail = false;              // every banner load fails
    double videoSeconds = 5.0;            // length of a rewarded video
    double interstitialCloseDelay = 2.0;  // the close button of an interstitial comes after this
    std::uint64_t seed = 1;               // of the fill draws, so a run is repeatable

    // Sets one setting by its short name (fill, delay, banner_fail, video); false with a
    // reason on an unknown name or a value out of range.
    bool Set(std::string_view name, double value, std::string& error);
    // A list such as "fill=1,delay=0.5,banner_fail=0,video=5"; false with a reason on the
    // first mistake.
    bool Apply(std::string_view list, std::string& error);
};

// One full-screen house ad on show.
struct HouseAd {
    enum class Kind { Interstitial, RewardedVideo };
    Kind kind = Kind::Interstitial;
    int serial = 0;  // full-screen ads shown before this one: picks the card
};

// Draws the house ads; the game supplies it, so the SDK knows nothing of the game.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void ShowBanner(AdBannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void OpenFullScreen(const HouseAd& ad) = 0;
    virtual void CloseFullScreen() = 0;
};

// The mediation SDK with the game's own ads and no network. Loads answer after the load
// delay with a seeded fill draw; events are queued and delivered at the start of the next
// frame. Its clock is real time (ads run while the game's time stands still) and stops
// while the application is paused. Failed loads of full-screen ads are tried again, so one
// is always loading or loaded.
class HouseAdMediation : public AdMediation, public EngineSystem {
public:
    HouseAdMediation(const TimeState& time, HouseAdSettings settings);

    void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    const HouseAdSettings& settings() const { return settings_; }

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_ == Load::Ready; }
    void ShowInterstitial() override;
    void LoadBanner(AdBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    bool IsRewardedVideoAvailable() const override { return video_ == Load::Ready; }
    void ShowRewardedVideo() override;
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool enabled) override { debug_ = enabled; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

    void BeginFrame() override;

    // The full-screen ad on show, if any.
    const std::optional<HouseAd>& fullScreen() const { return shown_; }
    // The player may close it: an interstitial after its close delay, a video at once.
    bool CanClose() const;
    // Seconds of the video still to play; 0 when no video plays or it has ended.
    double VideoSecondsLeft() const;
    // The player closes the ad; ignored while its close button is not there.
    void CloseFullScreen();

    bool bannerShowing() const { return bannerLoaded_ && bannerWanted_; }
    AdBannerPosition bannerPosition() const { return bannerPosition_; }

private:
    enum class Load { None, Loading, Ready };

    void After(double seconds, std::function<void()> action);
    void Post(std::function<void()> event);
    bool Fills();
    bool Serves(std::string_view unit) const { return units_.contains(std::string(unit)); }
    // True, with the failure event on its way, when nothing can be shown now.
    bool RefuseShow(Load state, Event<const std::string&>& failed);
    void Open(HouseAd::Kind kind);
    void LoadVideo();
    void SetVideo(Load state);
    void UpdateBanner();
    double RetryDelay() const;

    struct Timer {
        double due;
        std::function<void()> action;
    };

    const TimeState& time_;
    HouseAdSettings settings_;
    std::mt19937_64 draws_;
    AdPresenter* presenter_ = nullptr;
    std::set<std::string> units_;
    std::vector<Timer> timers_;
    std::vector<std::function<void()>> posted_;
    double clock_ = 0.0;  // real seconds, standing still while paused
    bool paused_ = false;
    bool debug_ = false;

    Load interstitial_ = Load::None;
    Load video_ = Load::None;
    bool bannerLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;
    bool bannerDrawn_ = false;
    AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;

    std::optional<HouseAd> shown_;
    double shownAt_ = 0.0;
    bool videoEnded_ = false;
    int shownCount_ = 0;
};

}  // namespace engine
