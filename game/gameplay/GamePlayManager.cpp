#include "game/gameplay/GamePlayManager.h"

#include "engine/core/Engine.h"

engine::Ref<GamePlayManager> GamePlayManager::instance;

engine::Ref<GamePlayManager> GamePlayManager::Instance() {
    if (!instance) instance = engine::FindObjectOfType<GamePlayManager>();
    return instance;
}
