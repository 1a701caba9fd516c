#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HouseAdMediation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

// Keeps a full-screen card in step with the ad it shows: the bouncing picture of the house
// clip, the countdown and progress bar of a video, and the close button once it may be used.
class HouseAdCard : public engine::Behaviour {
public:
    engine::HouseAdMediation* sdk = nullptr;
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Image> progress;  // video only

protected:
    void Update() override;
};

// Builds the card of one full-screen ad under `parent`; its close button closes the ad.
engine::GameObject& BuildHouseAdCard(engine::GameObject& parent, engine::HouseAdMediation& sdk, const engine::HouseAd& ad);

// Builds the banner strip along the bottom or the top of `parent`.
engine::GameObject& BuildHouseAdBanner(engine::GameObject& parent, engine::AdBannerPosition position, float share);

}  // namespace content
