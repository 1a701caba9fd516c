#include "game/tutorial/TutorialManager.h"

#include "engine/core/Coroutine.h"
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
    // Real seconds: at the tutorial's half speed, game seconds would keep one hint up until
    // the next row's, and the second picture would never be seen to appear.
    StopCoroutine("HideHints");
    StartCoroutine("HideHints", HideHints());
}

engine::Coroutine TutorialManager::HideHints() {
    co_await engine::WaitForSecondsRealtime(kHintSeconds);
    DisAbleText();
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
