#include "game/track/PowerUpGenerator.h"

engine::Ref<PowerUpGenerator> PowerUpGenerator::instance;
