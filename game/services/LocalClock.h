#pragma once

#include "engine/platform/Clock.h"

// The local date and time from the engine's clock, or the machine's when none is provided.
engine::LocalTime LocalNow();
