#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/physics/Collider.h"

// Whether the other collider's object carries one of the tags.
inline bool TaggedAnyOf(const engine::Collider& other, std::initializer_list<std::string_view> tags) {
    return std::ranges::any_of(tags, [&other](std::string_view tag) { return other.CompareTag(tag); });
}
