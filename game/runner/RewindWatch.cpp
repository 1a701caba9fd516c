/*
 * Reports the TimeBody's rewinding flag; with none found, answers false.
 */
#include "game/runner/RewindWatch.h"

#include "engine/core/Engine.h"

bool RewindWatch::rewinding() {
    if (!timeBody_) timeBody_ = engine::FindObjectOfType<TimeBody>();
    return timeBody_ && timeBody_->isRewinding;
}
