/*
 * Small behaviours that hide, destroy or keep objects at set points of their life.
 */
#include "game/behaviours/Lifetime.h"

#include "engine/core/Engine.h"

void AutoDisableDialogue::OnEnable() { StartCoroutine("CloseLater", CloseLater()); }

engine::Coroutine AutoDisableDialogue::CloseLater() {
    co_await engine::WaitForSecondsRealtime(timeToDisable);
    // Checked after the wait, since the dialogue may be gone by then.
    if (DialogueToDisable) DialogueToDisable->SetActive(false);
}

void DestroyAfterTime::Start() { engine::Destroy(gameObject(), destroyTime); }

void DestroyOnStart::Awake() { engine::Destroy(gameObject()); }

void DoNotDistroy::Start() { engine::DontDestroyOnLoad(gameObject()); }
