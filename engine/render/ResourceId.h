#pragma once

#include <cstdint>

namespace engine {

// A number no other mesh or texture ever gets, not even a copy of it. The back-end keys
// its uploads by it, so a new resource that happens to reuse a freed one's address is
// never drawn with the old one's buffers.
class ResourceId {
public:
    ResourceId() : value_(Next()) {}
    ResourceId(const ResourceId&) : value_(Next()) {}
    ResourceId& operator=(const ResourceId&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t Next();
    std::uint64_t value_;
};

}  // namespace engine
