/*
 * Counts every start by clip, but keeps just the latest ones in full.
 */
#include "engine/audio/PlayRecord.h"

namespace engine {

void PlayRecord::Add(Played played) {
    // Must come before the move below, which gives the name away.
    ++starts_[played.clip];
    ++total_;
    if (recent_.size() == kKept) recent_.pop_front();
    recent_.push_back(std::move(played));
}

std::uint64_t PlayRecord::StartsOf(const std::string& clip) const {
    const auto found = starts_.find(clip);
    return found == starts_.end() ? 0 : found->second;
}

}  // namespace engine
