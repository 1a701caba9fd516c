#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// The colliders without a body, which seldom move, for the bodies to find those around them.
//
// Each sits in the bands along x its box covers (6 units wide each, centred on x = 0; the outer
// two reach on without end), and in each band in an array sorted by the low
// z of the boxes, where every entry also carries the highest top z of all entries up to it.
// The boxes overlapping an area are then found with a binary search for the first box starting
// above the area and a walk down that stops where no box below reaches into the area: a query
// costs what lies around the area in its bands, and a body keeps no more than where its last
// walk began.
// Very long boxes would make those walks long, so they are kept aside in each band and looked
// at by every query there.
class StillBands {
public:
    using Id = std::uint32_t;

    void Insert(Id id, const Bounds& box);
    // `box` is the one it was inserted with.
    void Remove(Id id, const Bounds& box);
    std::size_t size() const { return size_; }

    // Where an area that moves a little between queries began its walk down in its first band
    // last time; it walks there from this place instead of searching. Any hint is safe to pass,
    // also one made stale by changes in between.
    struct Hint {
        std::size_t band = kBandCount;
        std::size_t index = 0;
    };

    // Calls visit(id) once for each collider whose box intersects the area.
    template <class Visit>
    void ForEachIntersecting(const Bounds& area, Visit&& visit) const {
        Hint none;
        ForEachIntersecting(area, none, visit);
    }
    template <class Visit>
    void ForEachIntersecting(const Bounds& area, Hint& hint, Visit&& visit) const {
        const Range covered = BandsOf(area);
        for (std::size_t band = covered.first; band <= covered.last; ++band) {
            // A collider in several bands is met in the first one it shares with the area.
            const bool firstShared = band == covered.first;
            const auto meet = [&](const Entry& entry) {
                if ((firstShared || !entry.continued) && entry.box.Intersects(area)) visit(static_cast<Id>(entry.id));
            };
            const std::vector<Entry>& sorted = bands_[band].sorted;
            auto it = sorted.begin() + static_cast<std::ptrdiff_t>(
                                           firstShared ? Seek(sorted, band, hint, area.max().z) : Search(sorted, area.max().z));
            while (it != sorted.begin() && (it - 1)->reach > area.min().z) meet(*--it);
            for (const Entry& entry : bands_[band].longOnes) meet(entry);
        }
    }

private:
    static constexpr float kBandWidth = 6.0f;
    static constexpr std::size_t kBandCount = 8;
    static constexpr float kLastBand = static_cast<float>(kBandCount - 1);
    static constexpr float kLongLength = 32.0f;

    struct Entry {
        Bounds box;
        float reach;  // the highest top z of this entry and all below it; sorted entries only
        std::uint32_t id : 31;
        std::uint32_t continued : 1;  // the collider is also in the band before this one
    };
    // A removed entry of a sorted array stays in place, marked so and meeting nothing, until
    // half the array is such: taking old boxes from the front of a long array one by one
    // would move all the rest each time.
    static constexpr std::uint32_t kGone = (1u << 31) - 1;
    struct Band {
        std::vector<Entry> sorted;    // by the low z of the boxes
        std::vector<Entry> longOnes;  // in no order
        std::size_t gone = 0;         // entries of `sorted` removed
    };
    struct Range {
        std::size_t first;
        std::size_t last;
    };

    static Range BandsOf(const Bounds& box) { return {BandAt(box.min().x), BandAt(box.max().x)}; }
    // Rounds by truncation once clamped, which is cheaper than a floor. The clamp's order of
    // arguments sends NaN to the first band, so an area with NaN meets nothing.
    static std::size_t BandAt(float x) {
        const float at = x * (1.0f / kBandWidth) + (0.5f + static_cast<float>(kBandCount / 2));
        return static_cast<std::size_t>(static_cast<int>(std::min(kLastBand, std::max(0.0f, at))));
    }
    // The number of entries starting below `top`.
    static std::size_t Search(const std::vector<Entry>& sorted, float top) {
        return static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), top,
                             [](const Entry& entry, float z) { return entry.box.min().z < z; }) -
            sorted.begin());
    }
    // The same, walked to from the hint when it is near.
    static std::size_t Seek(const std::vector<Entry>& sorted, std::size_t band, Hint& hint, float top) {
        constexpr int kNear = 8;
        if (hint.band == band) {
            std::size_t at = std::min(hint.index, sorted.size());
            for (int step = 0; step < kNear; ++step) {
                if (at < sorted.size() && sorted[at].box.min().z < top) {
                    ++at;
                } else if (at > 0 && sorted[at - 1].box.min().z >= top) {
                    --at;
                } else {
                    return hint.index = at;
                }
            }
        }
        hint.band = band;
        return hint.index = Search(sorted, top);
    }
    static bool IsLong(const Bounds& box) { return box.max().z - box.min().z > kLongLength; }
    // Makes the reaches right again from `from` on, after an entry was inserted there.
    static void Reach(std::vector<Entry>& sorted, std::size_t from);
    static void RemoveSorted(Band& band, Id id, const Bounds& box);
    static void RemoveLong(Band& band, Id id);
    [[noreturn]] static void Lost(Id id);

    std::array<Band, kBandCount> bands_;
    std::size_t size_ = 0;
};

}  // namespace engine
