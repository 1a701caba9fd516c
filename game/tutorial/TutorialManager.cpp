#include "game/tutorial/TutorialManager.h"

#include "engine/platform/PlayerPrefs.h"

engine::Ref<TutorialManager> TutorialManager::Instance;

namespace {

constexpr float kHintSeconds = 2.0f;

}  // namespace

void TutorialManager::Awake() {
    Instance = this;
    if (!engine::PlayerPrefs::HasKey(value)) {
        engine::PlayerPrefs::SetInt(value, 0);
    } else {
        isTutorialPlay = engine::PlayerPrefs::GetInt(value) == 0;
    }
}

void TutorialManager::ShowForAMoment(engine::GameObject& hint) {
    if (!isTutorialPlay) return;
    hint.SetActive(true);
    Invoke(&TutorialManager::DisAbleText, kHintSeconds);
}

void TutorialManager::JumpText() { ShowForAMoment(upArrow->gameObject()); }
void TutorialManager::SlideText() { ShowForAMoment(DownArrow->gameObject()); }
void TutorialManager::TiltLeftRight() { ShowForAMoment(*LeftRight); }

void TutorialManager::DisAbleText() {
    LeftRight->SetActive(false);
    DownArrow->gameObject().SetActive(false);
    upArrow->gameObject().SetActive(false);
}

void TutorialManager::GameOver() { DisAbleText(); }

void TutorialManager::TutorailOff() {
    engine::PlayerPrefs::SetInt(value, 1);
    isTutorialPlay = false;
}
