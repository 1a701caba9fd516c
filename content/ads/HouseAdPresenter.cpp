/*
 * Draws the banner and the full-screen cards as children of one canvas that is built on first
 * need. Showing an ad first removes the one of its kind already there, so there is at most one
 * banner and one card. Opening a card also holds the game's time, sound and input, and closing it
 * releases them. The holding_ flag keeps those two steps paired however often either is asked for.
 */
#include "content/ads/HouseAdPresenter.h"

#include <initializer_list>

#include "content/ads/HouseAdCards.h"
#include "content/screens/Widgets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace content {
namespace {

constexpr int kOverAllScreens = 1000;  // sorting order of the ads' canvas

// Hides the named parts of an ad, which keeps its place and its close button.
void Veil(engine::GameObject& ad, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
        // A part the ad lacks is passed over, so one list serves cards with and without a progress
        // bar.
        if (const engine::Ref<engine::GameObject> shown = ad.FindChild(part)) shown->SetActive(false);
    }
}

}  // namespace

engine::GameObject& HouseAdPresenter::Overlay() {
    if (overlay_) return *overlay_;
    const engine::Engine::BuildScope scope(engine_);
    engine::GameObject& overlay = engine_.CreateObject("HouseAds");
    overlay.SetLayer(kInterfaceLayer);
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kOverAllScreens;
    // The banner lies inside the very band that it reserves, so its own canvas must not be laid
    // out around that band.
    canvas.ignoreReservedBand = true;
    engine_.DontDestroyOnLoad(overlay);
    overlay_ = overlay;
    return overlay;
}

void HouseAdPresenter::ShowBanner(engine::AdBannerPosition position) {
    // Clears the old strip and its band first, as the new one may be at the other edge.
    HideBanner();
    engine::GameObject& overlay = Overlay();
    const engine::Engine::BuildScope scope(engine_);
    banner_ = BuildHouseAdBanner(overlay, position, kBannerShare);
    if (veiled_) Veil(*banner_, {"AdTag", "Words"});
    if (auto* ui = engine_.TryService<engine::UiSystem>()) {
        const bool top = position == engine::AdBannerPosition::Top;
        // The arguments are the top and the bottom share: a top banner reserves 0.075 and 0, a
        // bottom one 0 and 0.075.
        ui->ReserveBand(top ? kBannerShare : 0.0f, top ? 0.0f : kBannerShare);
    }
}

void HouseAdPresenter::HideBanner() {
    if (banner_) engine_.Destroy(*banner_);
    banner_ = nullptr;
    // Runs even when no banner was up, which leaves both bands at zero.
    if (auto* ui = engine_.TryService<engine::UiSystem>()) ui->ReserveBand(0.0f, 0.0f);
}

void HouseAdPresenter::OpenFullScreen(const engine::HouseAd& ad) {
    // Replacing an open card does not release the game: holding_ stays true, HoldGame then returns
    // at once, and a single close still ends the hold.
    if (card_) engine_.Destroy(*card_);
    engine::GameObject& overlay = Overlay();
    const engine::Engine::BuildScope scope(engine_);
    card_ = BuildHouseAdCard(overlay, sdk_, ad);
    // The reference stays null unless the ads are veiled, so an ordinary card skips this block.
    if (const engine::Ref<engine::GameObject> card = veiled_ ? card_->FindChild("AdCard") : nullptr) {
        Veil(*card, {"AdTag", "Title", "AdArt", "Words", "Progress"});
        Write(Placed(*card, "Veil", {{0.5f, 0.5f}, {860.0f, 300.0f}}), "An ad showed here\nin the run", 56, kScreenBlue);
    }
    HoldGame();
}

void HouseAdPresenter::CloseFullScreen() {
    if (card_) engine_.Destroy(*card_);
    card_ = nullptr;
    ReleaseGame();
}

void HouseAdPresenter::HoldGame() {
    if (holding_) return;
    holding_ = true;
    engine_.time().Hold();
    if (auto* audio = engine_.TryService<engine::AudioSystem>()) audio->SetHeld(true);
    if (auto* input = engine_.TryService<engine::InputSystem>()) input->SetGameInputBlocked(true);
}

void HouseAdPresenter::ReleaseGame() {
    // A close without an open card must not release a hold on the time that was never taken here.
    if (!holding_) return;
    holding_ = false;
    engine_.time().Release();
    if (auto* audio = engine_.TryService<engine::AudioSystem>()) audio->SetHeld(false);
    if (auto* input = engine_.TryService<engine::InputSystem>()) input->SetGameInputBlocked(false);
}

}  // namespace content
