#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable class name for log lines ("PlayerScript", not a mangled symbol).
std::string Demangle(const std::type_info& type);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T));
}

}  // namespace engine
