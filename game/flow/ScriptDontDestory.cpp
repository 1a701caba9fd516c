/*
 * Keeps the first tagged object alive across scene loads and finds it on demand for callers.
 */
#include "game/flow/ScriptDontDestory.h"

#include "engine/core/Engine.h"

engine::Ref<ScriptDontDestory> ScriptDontDestory::instance;

engine::Ref<ScriptDontDestory> ScriptDontDestory::Instance() {
    if (!instance) instance = engine::FindObjectOfType<ScriptDontDestory>();
    return instance;
}

void ScriptDontDestory::Awake() {
    // A count below two means no earlier copy has survived into this scene.
    if (engine::FindGameObjectsWithTag("ObjectDontDestory").size() < 2) {
        engine::DontDestroyOnLoad(gameObject());
    } else {
        engine::Destroy(gameObject());
    }
}
