#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/HouseAdMediation.h"

namespace engine {
class Engine;
}

namespace content {

// Draws the house ads on a canvas of their own above every screen, kept across scene
// loads: the banner strip, which the screens' layout keeps clear of, and the full-screen
// cards. While a card shows, the game's time and sound stand still and its input is held
// back, so only the card's close button reacts; closing puts back what was there before.
class HouseAdPresenter : public engine::AdPresenter {
public:
    // Share of the window's height the banner strip takes.
    static constexpr float kBannerShare = 0.075f;

    // Veiled, the banner strip and the cards keep their place and their close button but
    // show no ad: a replay holds and closes them as the run did.
    HouseAdPresenter(engine::Engine& engine, engine::HouseAdMediation& sdk, bool veiled = false)
        : engine_(engine), sdk_(sdk), veiled_(veiled) {}

    void ShowBanner(engine::AdBannerPosition position) override;
    void HideBanner() override;
    void OpenFullScreen(const engine::HouseAd& ad) override;
    void CloseFullScreen() override;

private:
    engine::GameObject& Overlay();
    void HoldGame();
    void ReleaseGame();

    engine::Engine& engine_;
    engine::HouseAdMediation& sdk_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> card_;
    bool veiled_ = false;
    bool holding_ = false;
};

}  // namespace content
