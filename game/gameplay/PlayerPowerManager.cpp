#include "game/gameplay/PlayerPowerManager.h"

engine::Ref<PlayerPowerManager> PlayerPowerManager::instance;
