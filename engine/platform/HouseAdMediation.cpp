/*
 * Plays out ad loading, showing and closing on a clock that moves only in BeginFrame. Load calls
 * set a timer with After; its action draws the outcome and queues an event with Post. BeginFrame
 * advances the clock, runs the due timers, checks for the end of a video, then delivers the queue,
 * so handlers never run inside the call that caused the event. Interstitials and videos share
 * shown_, which lets one be open at a time. Init has to name a unit before its loads are served.
 */
#include "engine/platform/HouseAdMediation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kUnits[] = {"banner", "interstitial", "rewardedvideo"};
constexpr const char* kNoFill = "No fill";
constexpr double kLongestWait = 600.0;  // seconds: a longer load delay or video is a typing mistake

// NaN and infinity are refused too; the number parser in Apply accepts both as text.
bool InRange(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

}  // namespace

// A refused value leaves the settings untouched, and error is written only on failure.
bool HouseAdSettings::Set(std::string_view name, double value, std::string& error) {
    const auto fail = [&](const char* range) {
        error = "ads setting " + CutShort(name) + " must be " + range;
        return false;
    };
    if (name == "fill") {
        if (!InRange(value, 0.0, 1.0)) return fail("between 0 and 1");
        fill = value;
    } else if (name == "delay") {
        if (!InRange(value, 0.0, kLongestWait)) return fail("between 0 and 600 seconds");
        loadDelay = value;
    } else if (name == "banner_fail") {
        if (value != 0.0 && value != 1.0) return fail("0 or 1");
        bannerFail = value == 1.0;
    } else if (name == "video") {
        if (!InRange(value, 0.1, kLongestWait)) return fail("between 0.1 and 600 seconds");
        videoSeconds = value;
    } else {
        error = "unknown ads setting '" + CutShort(name) + "' (fill, delay, banner_fail, video)";
        return false;
    }
    return true;
}

// Items take effect one by one, so those before a mistake stay set: "fill=0.5,delay=x" fails with
// fill already 0.5. An empty list succeeds, and so does one trailing comma.
bool HouseAdSettings::Apply(std::string_view list, std::string& error) {
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            error = "ads settings are NAME=VALUE, not '" + CutShort(item) + "'";
            return false;
        }
        const std::string_view text = item.substr(equals + 1);
        double value = 0.0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse must use up the whole text, so "0.5s" is refused instead of being read as 0.5.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            error = "ads setting " + CutShort(item.substr(0, equals)) + " needs a number, not '" + CutShort(text) + "'";
            return false;
        }
        if (!Set(item.substr(0, equals), value, error)) return false;
    }
    return true;
}

HouseAdMediation::HouseAdMediation(const TimeState& time, HouseAdSettings settings)
    : time_(time), settings_(settings), draws_(settings.seed) {}

void HouseAdMediation::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (appKey.empty()) throw std::invalid_argument("house ads need an app key");
    // All names are checked before any is added, so a throw leaves the served units as they were.
    for (const std::string& unit : adUnits) {
        if (std::find(std::begin(kUnits), std::end(kUnits), unit) == std::end(kUnits)) {
            throw std::invalid_argument("unknown ad unit '" + unit + "'");
        }
    }
    for (const std::string& unit : adUnits) {
        // Init may be called again with more units; one that is already served does not start
        // another video load.
        const bool fresh = units_.insert(unit).second;
        if (fresh && unit == "rewardedvideo") LoadVideo();
    }
}

// The due time is on the ad clock, so a pause holds the timer back. Even a delay of 0 waits for
// BeginFrame to run it.
void HouseAdMediation::After(double seconds, std::function<void()> action) {
    timers_.push_back({clock_ + seconds, std::move(action)});
}

void HouseAdMediation::Post(std::function<void()> event) { posted_.push_back(std::move(event)); }

// The draw lies in [0, 1), so with the strict comparison fill 1 always finds an ad and fill 0
// never does. Each call uses up a number of the seeded sequence, so the order of loads decides
// which of them fail.
bool HouseAdMediation::Fills() { return std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < settings_.fill; }

// A failed load is tried again no faster than once a second, so fill 0 never spins.
double HouseAdMediation::RetryDelay() const { return std::max(settings_.loadDelay, 1.0); }

void HouseAdMediation::LoadInterstitial() {
    if (!Serves("interstitial")) {
        Post([this] { events.interstitialLoadFailed.Invoke("interstitial ad unit not initialised"); });
        return;
    }
    if (interstitial_ != Load::None) return;  // one interstitial loading or loaded at a time
    interstitial_ = Load::Loading;
    After(settings_.loadDelay, [this] {
        if (Fills()) {
            interstitial_ = Load::Ready;
            Post([this] { events.interstitialReady.Invoke(); });
            return;
        }
        // Back to None before the retry is set, or LoadInterstitial would return early. With a
        // delay of 0.5 a load asked for at 0 fails at 0.5, is retried at 1.5 and answers at 2.0.
        // If the game asks again in between, the retry finds that load and does nothing.
        interstitial_ = Load::None;
        Post([this] { events.interstitialLoadFailed.Invoke(kNoFill); });
        After(RetryDelay(), [this] { LoadInterstitial(); });
    });
}

bool HouseAdMediation::RefuseShow(Load state, Event<const std::string&>& failed) {
    if (!shown_ && state == Load::Ready) return false;
    // The reason is fixed now, since the ad on show may be closed before the event is delivered.
    // The event is held by reference and must outlive the queue, as the members of events do.
    Post([&failed, busy = shown_.has_value()] { failed.Invoke(busy ? "An ad is already showing" : "No ads to show"); });
    return true;
}

void HouseAdMediation::ShowInterstitial() {
    if (RefuseShow(interstitial_, events.interstitialShowFailed)) return;
    // Showing uses the ad up. The next one loads when LoadInterstitial is called again, unlike
    // videos, which CloseFullScreen reloads.
    interstitial_ = Load::None;
    Open(HouseAd::Kind::Interstitial);
    Post([this] {
        events.interstitialOpened.Invoke();
        events.interstitialShowSucceeded.Invoke();
    });
}

// Only a change into or out of Ready raises the event. Steps between None and Loading do not,
// which is why LoadVideo sets video_ directly for those.
void HouseAdMediation::SetVideo(Load state) {
    const bool was = video_ == Load::Ready;
    video_ = state;
    const bool now = video_ == Load::Ready;
    if (was != now) Post([this, now] { events.rewardedVideoAvailabilityChanged.Invoke(now); });
}

void HouseAdMediation::LoadVideo() {
    if (video_ != Load::None) return;
    video_ = Load::Loading;
    After(settings_.loadDelay, [this] {
        if (Fills()) {
            SetVideo(Load::Ready);
            return;
        }
        video_ = Load::None;
        After(RetryDelay(), [this] { LoadVideo(); });
    });
}

void HouseAdMediation::ShowRewardedVideo() {
    if (RefuseShow(video_, events.rewardedVideoShowFailed)) return;
    SetVideo(Load::None);
    Open(HouseAd::Kind::RewardedVideo);
    Post([this] {
        events.rewardedVideoOpened.Invoke();
        events.rewardedVideoStarted.Invoke();
    });
}

// The presenter is told at once, while the opened events wait in the queue. The first ad gets
// serial 0.
void HouseAdMediation::Open(HouseAd::Kind kind) {
    shown_ = HouseAd{kind, shownCount_++};
    shownAt_ = clock_;
    videoEnded_ = false;
    if (debug_) Log::Info(kind == HouseAd::Kind::RewardedVideo ? "House ads: rewarded video shown" : "House ads: interstitial shown");
    if (presenter_) presenter_->OpenFullScreen(*shown_);
}

bool HouseAdMediation::CanClose() const {
    if (!shown_) return false;
    return shown_->kind == HouseAd::Kind::RewardedVideo || clock_ - shownAt_ >= settings_.interstitialCloseDelay;
}

double HouseAdMediation::VideoSecondsLeft() const {
    if (!shown_ || shown_->kind != HouseAd::Kind::RewardedVideo) return 0.0;
    return std::max(0.0, settings_.videoSeconds - (clock_ - shownAt_));
}

void HouseAdMediation::CloseFullScreen() {
    if (!CanClose()) return;
    // Copied first, because the reset destroys the ad it is read from.
    const HouseAd::Kind kind = shown_->kind;
    shown_.reset();
    if (presenter_) presenter_->CloseFullScreen();
    if (kind == HouseAd::Kind::Interstitial) {
        Post([this] { events.interstitialClosed.Invoke(); });
        return;
    }
    Post([this] { events.rewardedVideoClosed.Invoke(); });
    LoadVideo();
}

void HouseAdMediation::LoadBanner(AdBannerPosition position) {
    // Stored before the early returns, so a repeated call during a load starts no second one but
    // still changes where the banner will appear.
    bannerPosition_ = position;
    if (!Serves("banner")) {
        Post([this] { events.bannerLoadFailed.Invoke("banner ad unit not initialised"); });
        return;
    }
    if (bannerLoading_) return;
    bannerLoading_ = true;
    After(settings_.loadDelay, [this] {
        bannerLoading_ = false;
        // Banners ignore fill and take no draw, and a failed one is not retried.
        if (settings_.bannerFail) {
            Post([this] { events.bannerLoadFailed.Invoke(kNoFill); });
            return;
        }
        bannerLoaded_ = true;
        UpdateBanner();
        Post([this] { events.bannerLoaded.Invoke(); });
    });
}

void HouseAdMediation::DisplayBanner() {
    bannerWanted_ = true;
    UpdateBanner();
}

void HouseAdMediation::HideBanner() {
    bannerWanted_ = false;
    UpdateBanner();
}

void HouseAdMediation::UpdateBanner() {
    // A banner shows once it is both loaded and wanted, in either order; the presenter hears only
    // of changes.
    if (bannerShowing() == bannerDrawn_) return;
    bannerDrawn_ = bannerShowing();
    if (!presenter_) return;
    if (bannerDrawn_) {
        presenter_->ShowBanner(bannerPosition_);
    } else {
        presenter_->HideBanner();
    }
}

void HouseAdMediation::ValidateIntegration() {
    if (!debug_) return;
    std::string served;
    for (const std::string& unit : units_) served += (served.empty() ? "" : ", ") + unit;
    Log::Info("House ads: integration valid, serving " + (served.empty() ? std::string("nothing") : served));
}

void HouseAdMediation::BeginFrame() {
    if (!paused_) clock_ += time_.unscaledDeltaTime;

    // Timers may add timers; those wait for a later frame.
    std::vector<Timer> due;
    // Timers not yet due stay in front. The due ones are moved out before they run, because their
    // actions may append to timers_ and invalidate iterators into it. They run in the order they
    // were added, not by due time.
    const auto split = std::stable_partition(timers_.begin(), timers_.end(), [this](const Timer& t) { return t.due > clock_; });
    std::move(split, timers_.end(), std::back_inserter(due));
    timers_.erase(split, timers_.end());
    for (Timer& timer : due) timer.action();

    // Closing the video early empties shown_, so no reward is given. The flag keeps the reward to
    // one per video, since the ad stays on show after its end until it is closed.
    if (shown_ && shown_->kind == HouseAd::Kind::RewardedVideo && !videoEnded_ && VideoSecondsLeft() <= 0.0) {
        videoEnded_ = true;
        Post([this] {
            events.rewardedVideoEnded.Invoke();
            events.rewardedVideoRewarded.Invoke("DefaultRewardedVideo");
        });
    }

    // Events raised by these handlers arrive next frame.
    std::vector<std::function<void()>> deliver;
    deliver.swap(posted_);
    for (const auto& event : deliver) {
        // Caught per event, so one failing handler does not cost the others their delivery.
        try {
            event();
        } catch (const std::exception& error) {
            Log::Error(std::string("An ad event handler failed: ") + error.what());
        }
    }
}

}  // namespace engine
