/*
 * Files the box of each still collider in every band it covers, long boxes in an unsorted list and
 * the others sorted by low z. Each sorted entry also carries a reach, an upper bound on the high z
 * of the entries up to it. Removal leaves a hole in the sorted list until holes outnumber the
 * rest. Remove must get the very box given to Insert, because the box decides the bands, the list
 * and the search position.
 */
#include "engine/physics/StillBands.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

void StillBands::Insert(Id id, const Bounds& box) {
    // kGone marks the holes, so no real id may equal it.
    if (id >= kGone) throw std::out_of_range("still collider id " + std::to_string(id) + " is too large");
    const Range covered = BandsOf(box);
    for (std::size_t band = covered.first; band <= covered.last; ++band) {
        // The last field tells repeats from the first copy: for bands 2 to 4 it is false in 2 and
        // true in 3 and 4.
        const Entry entry{box, box.max().z, id, band != covered.first};
        if (IsLong(box)) {
            bands_[band].longOnes.push_back(entry);
            continue;
        }
        std::vector<Entry>& sorted = bands_[band].sorted;
        // Equal low ends go after those present, so RemoveSorted has to search along the run of
        // equals.
        const auto at = std::upper_bound(sorted.begin(), sorted.end(), box.min().z,
                                         [](float z, const Entry& e) { return z < e.box.min().z; });
        const auto index = static_cast<std::size_t>(at - sorted.begin());
        sorted.insert(at, entry);
        Reach(sorted, index);
    }
    ++size_;
}

void StillBands::Remove(Id id, const Bounds& box) {
    const Range covered = BandsOf(box);
    for (std::size_t band = covered.first; band <= covered.last; ++band) {
        if (IsLong(box)) {
            RemoveLong(bands_[band], id);
        } else {
            RemoveSorted(bands_[band], id, box);
        }
    }
    --size_;
}

void StillBands::RemoveSorted(Band& band, Id id, const Bounds& box) {
    std::vector<Entry>& sorted = band.sorted;
    auto it = std::lower_bound(sorted.begin(), sorted.end(), box.min().z,
                               [](const Entry& e, float z) { return e.box.min().z < z; });
    while (it != sorted.end() && it->id != id && it->box.min().z == box.min().z) ++it;
    if (it == sorted.end() || it->id != id) Lost(id);
    // Its place in the order is kept; its reach stays as an upper bound, which is safe.
    const float inf = std::numeric_limits<float>::infinity();
    // The hole keeps its low z, so binary searches over the list still work.
    it->box = Bounds::FromMinMax({inf, inf, box.min().z}, {-inf, -inf, box.min().z});
    it->id = kGone;
    // With 5 entries, two removals leave holes (2 and 4 are at most 5); the third gives 6 and
    // compacts the list to 2.
    if (2 * ++band.gone <= sorted.size()) return;
    std::erase_if(sorted, [](const Entry& e) { return e.id == kGone; });
    band.gone = 0;
    float reach = -std::numeric_limits<float>::infinity();
    // Rebuilds the running maximum: high ends 3, 5, 4 give reaches 3, 5, 5.
    for (Entry& entry : sorted) entry.reach = reach = std::max(reach, entry.box.max().z);
}

void StillBands::RemoveLong(Band& band, Id id) {
    auto it = std::find_if(band.longOnes.begin(), band.longOnes.end(), [id](const Entry& e) { return e.id == id; });
    if (it == band.longOnes.end()) Lost(id);
    *it = band.longOnes.back();
    band.longOnes.pop_back();
}

void StillBands::Lost(Id id) {
    throw std::logic_error("still collider " + std::to_string(id) + " is not where it was put");
}

void StillBands::Reach(std::vector<Entry>& sorted, std::size_t from) {
    float reach = from > 0 ? sorted[from - 1].reach : -std::numeric_limits<float>::infinity();
    for (std::size_t i = from; i < sorted.size(); ++i) {
        const float next = std::max(reach, sorted[i].box.max().z);
        // Past the change the reaches are as before: the rest depends only on this one.
        if (i > from && next == sorted[i].reach) return;
        sorted[i].reach = reach = next;
    }
}

}  // namespace engine
