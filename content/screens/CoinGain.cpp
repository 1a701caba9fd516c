/*
 * Watches the run's coin total each frame and shows what has just been added to it as a fading
 * "+n". Start takes the current total as the baseline; each later rise joins a running sum and
 * restarts one timer, which drives opacity and size and clears the sum at nought.
 */
#include "content/screens/CoinGain.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/screens/menus/SettingsScreen.h"

namespace content {

void CoinGain::Start() {
    if (gui) seen_ = gui->coinsCollected;
    if (label) label->text.clear();
}

void CoinGain::Update() {
    if (!gui || !label) return;
    const int now = gui->coinsCollected;
    // A new run starts again from nought.
    if (now < seen_) seen_ = now;
    const bool calm = engine::PlayerPrefs::GetInt(SettingsScreen::kReducedMotionKey) != 0;
    if (now > seen_) {
        gained_ = std::min(gained_ + (now - seen_), 9999);
        seen_ = now;
        left_ = showSeconds;
        label->text = std::to_string(gained_);
        label->text.insert(label->text.begin(), '+');
    }
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime());
    const float t = 1.0f - left_ / std::max(showSeconds, 1e-3f);  // 0 fresh, 1 gone
    // With showSeconds at 0.8, 0.4 s left gives t = 0.5: opacity is still 1 and falls from there.
    // The pop shrinks from 1.35 to 1 by t = 0.25.
    label->color.a = std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
    label->transform().SetLocalScale(glm::vec3(calm ? 1.0f : 1.0f + 0.35f * std::max(0.0f, 1.0f - 4.0f * t)));
    if (left_ == 0.0f) {
        gained_ = 0;
        label->text.clear();
    }
}

}  // namespace content
