#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Tells the player that no rewarded video is ready when they ask for one. It stays up for
// a moment of real time, as the offers of the game over stop the game's time.
class VideoNotice : public engine::Behaviour {
public:
    static constexpr const char* kWords = "No video right now, try again soon";

    engine::Ref<engine::GameObject> line;  // hidden until told
    float showSeconds = 2.0f;

    // Shows the live notice, when there is one.
    static void Tell();

protected:
    void Awake() override;
    void Update() override;

private:
    float hideAt_ = 0.0f;
};

// Asks for a rewarded video that pays `rewardMode`; without one ready it asks nothing and
// tells the player so. True when the video was asked for.
bool AskForVideo(int rewardMode);
