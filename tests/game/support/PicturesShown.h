#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"

// The names of the pictures `image` shows while `step` runs `frames` times, a picture that
// stays for several frames counted once.
template <class Step>
std::vector<std::string> PicturesShown(const engine::Image& image, int frames, Step step) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        const std::string name = image.sprite.texture ? image.sprite.texture->name : "";
        if (shown.empty() || shown.back() != name) shown.push_back(name);
        step();
    }
    return shown;
}
