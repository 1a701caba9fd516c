#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// Short gesture hints (up, down, left-right) shown for 2 real seconds each while the tutorial is not done.
class TutorialManager : public engine::Behaviour {
public:
    engine::Ref<engine::Image> upArrow;
    engine::Ref<engine::Image> DownArrow;
    engine::Ref<engine::GameObject> LeftRight;

    static engine::Ref<TutorialManager> Instance;

    void JumpText();
    void SlideText();
    void TiltLeftRight();
    void DisAbleText();
    void GameOver();
    // Marks the tutorial done: no more hints.
    void TutorailOff();

protected:
    void Awake() override;

private:
    void ShowForAMoment(engine::GameObject& hint);
    engine::Coroutine HideHints();

    bool isTutorialPlay = true;
    std::string value = "Tutorial";
};
