#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named builder of a fresh object tree: it receives the root and adds children and
// components to it. Nothing is cloned.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
