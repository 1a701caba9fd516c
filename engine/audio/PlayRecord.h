#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace engine {

// What the audio sources started, for tests and run reports: the latest starts in order,
// and how often each clip started since the beginning. However long the game plays, it
// keeps at most kKept starts and one count per clip.
class PlayRecord {
public:
    struct Played {
        std::string source;  // the object that carries the source
        std::string clip;
        bool oneShot;
    };
    static constexpr std::size_t kKept = 512;

    void Add(Played played);

    // Oldest first.
    const std::deque<Played>& recent() const { return recent_; }
    // By clip name, each start counted, kept in recent() or not.
    const std::map<std::string, std::uint64_t>& starts() const { return starts_; }
    std::uint64_t StartsOf(const std::string& clip) const;
    std::uint64_t total() const { return total_; }

private:
    std::deque<Played> recent_;
    std::map<std::string, std::uint64_t> starts_;
    std::uint64_t total_ = 0;
};

}  // namespace engine
