/*
 * Holds the class's one shared reference, which stays empty until Awake sets it.
 */
#include "game/track/ObjectPoolingManager.h"

engine::Ref<ObjectPoolingManager> ObjectPoolingManager::instance;
