#include "game/screens/menus/Timer.h"

#include "game/gameplay/GamePlayManager.h"

engine::Ref<Timer> Timer::time;
engine::Ref<Timer> Timer::instance;

void Timer::StartTimer() { GamePlayManager::instance->StartGame(); }
