/*
 * Polls the store every frame and shows the line when unsaved changes first appear, hiding it
 * after showSeconds or as soon as they are saved.
 */
#include "game/services/SaveProblemNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

void SaveProblemNotice::Awake() {
    if (engine::FindObjectOfType<SaveProblemNotice>().get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    if (line) line->SetActive(false);
}

void SaveProblemNotice::Update() {
    const bool unsaved = engine::PlayerPrefs::store().HasUnsavedChanges();
    const float now = engine::Time::unscaledTime();
    if (unsaved && !told_) {
        told_ = true;
        hideAt_ = now + showSeconds;
        if (line) line->SetActive(true);
    }
    // A later failure, after saving worked again, is told again.
    if (!unsaved) told_ = false;
    // With showSeconds at 6, a problem noticed at second 10 hides at 16, even if still unsaved.
    if (line && line->activeSelf() && (now >= hideAt_ || !unsaved)) line->SetActive(false);
}
