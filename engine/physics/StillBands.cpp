#include "engine/physics/StillBands.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

void StillBands::Insert(Id id, const Bounds& box) {
    if (id >= (1u << 31)) throw std::out_of_range("still collider id " + std::to_string(id) + " is too large");
    const Range covered = BandsOf(box);
    for (std::size_t band = covered.first; band <= covered.last; ++band) {
        const Entry entry{box, box.max().z, id, band != covered.first};
        if (IsLong(box)) {
            bands_[band].longOnes.push_back(entry);
            continue;
        }
        std::vector<Entry>& sorted = bands_[band].sorted;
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
        const bool isLong = IsLong(box);
        std::vector<Entry>& list = isLong ? bands_[band].longOnes : bands_[band].sorted;
        auto it = isLong ? list.begin()
                         : std::lower_bound(list.begin(), list.end(), box.min().z,
                                            [](const Entry& e, float z) { return e.box.min().z < z; });
        while (it != list.end() && it->id != id && (isLong || it->box.min().z == box.min().z)) ++it;
        if (it == list.end() || it->id != id) {
            throw std::logic_error("still collider " + std::to_string(id) + " is not where it was put");
        }
        const auto index = static_cast<std::size_t>(it - list.begin());
        list.erase(it);
        if (!isLong) Reach(list, index);
    }
    --size_;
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
